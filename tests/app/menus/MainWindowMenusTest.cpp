// The main window's menus are drawn by the engine from start-up on, in "Tahoma"
// 8 with the random highlight colour, and the engine goes at closing.

#include "ContrastRatio.h"
#include "app/MDIVespal.h"
#include "app/ProgramEnd.h"
#include "app/menus/ModCoolMenu.h"
#include "support/EmptyLessonForm.h"
#include "support/FakeServices.h"
#include "support/Pointer.h"
#include "support/Registries.h"
#include "support/TestScreen.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace coolmenu;

namespace {

// The main window after its start-up, with an ending of the program that does
// nothing, so that the test can close it.
class MainWindowMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::installFakeServices();
        app::setProgramEnd([] {});
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        if (frame)
            frame->close(); // its closing steps remove the menu engine
        frame.reset();
        QCoreApplication::processEvents();
        app::setProgramEnd({});
    }
    void start()
    {
        frame = std::make_unique<MDIVespal>();
        ASSERT_TRUE(frame->MDIForm_Load());
        QCoreApplication::processEvents();
    }
    // Clicks a menu-bar entry, as the user does, and returns the popup it opened.
    QMenu* open(QAction* entry)
    {
        QMenuBar* bar = frame->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
        QCoreApplication::processEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    void closePopup(QMenu* popup)
    {
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (popup->isVisible())
            popup->close();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<MDIVespal> frame;
};

} // namespace

TEST(MainWindowMenus, DrawnByTheEngineFromStartUpToClosing)
{
    test_support::resetRegistries();
    test_support::registerEmptyLessons();
    int ended = 0;
    app::setProgramEnd([&ended] { ++ended; });
    {
        MDIVespal frame;
        ASSERT_TRUE(frame.MDIForm_Load());
        ASSERT_NE(coolMenuOf(&frame), nullptr);
        EXPECT_EQ(MenuFontName(&frame), QStringLiteral("Tahoma"));
        EXPECT_EQ(MenuFontSize(&frame), 8);
        EXPECT_EQ(MenuSelectColor(&frame), frame.highlightColour());
        EXPECT_EQ(GetMenuFont(*coolMenuOf(&frame), false).pixelSize(), 11);
        const QList<QAction*> bar = frame.menuBar()->actions();
        ASSERT_EQ(bar.size(), 8);
        for (QAction* a : bar)
            EXPECT_TRUE(a->property("coolMenuOwnerDraw").toBool()) << a->text().toStdString();

        // An open lesson's item shows the checked radio mark, and the item under
        // the mouse the selection bar in the highlight colour.
        QAction* spectres = frame.menuItem(QStringLiteral("Mnu_Spectre"), 0);
        ASSERT_NE(spectres, nullptr);
        spectres->trigger();
        ASSERT_TRUE(spectres->isChecked());
        auto* menu = qobject_cast<QMenu*>(spectres->parent());
        ASSERT_NE(menu, nullptr);
        menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        QAction* second = frame.menuItem(QStringLiteral("Mnu_Spectre"), 1);
        menu->setActiveAction(second);
        const QImage shot = menu->grab().toImage();
        const QRect first = menu->actionGeometry(spectres);
        const QRect hovered = menu->actionGeometry(second);
        EXPECT_EQ(shot.pixel(first.left() + 9, first.top() + 9) & 0xFFFFFF, 0u); // the radio's dot
        EXPECT_EQ(shot.pixel(hovered.left() + 2, hovered.center().y()), vb::toQRgb(frame.highlightColour()));
        menu->hide();
        QCoreApplication::processEvents();

        // Every later opening draws its items again, whatever keys they now carry.
        for (int opening = 0; opening < 3; ++opening) {
            menu->popup(QPoint(0, 0));
            QCoreApplication::processEvents();
            menu->setActiveAction(second);
            const QImage again = menu->grab().toImage();
            EXPECT_EQ(again.pixel(first.left() + 9, first.top() + 9) & 0xFFFFFF, 0u);
            EXPECT_EQ(again.pixel(hovered.left() + 2, hovered.center().y()),
                      vb::toQRgb(frame.highlightColour()));
            menu->hide();
            QCoreApplication::processEvents();
        }

        frame.close();
        EXPECT_EQ(coolMenuOf(&frame), nullptr);
        EXPECT_EQ(ModCoolMenu::CoolMenus, nullptr);
    }
    app::setProgramEnd({});
}

// Every popup of the menu bar, opened by a click on its entry: each item has a
// row of its own, the rows follow one another without a gap, and each separator
// shows its etched line across its row.
TEST_F(MainWindowMenusTest, EverySeparatorHasItsRowAndEtchedLine)
{
    // Every entry of the menu bar on one row.
    VESPAL_SKIP_WITHOUT_TEST_SCREEN();
    start();
    const QHash<QString, int> separators = {
        {QStringLiteral("Spectre de lumière"), 1},
        {QStringLiteral("Couleur des objets"), 2},
        {QStringLiteral("Composition des images"), 1},
        {QStringLiteral("Aide"), 1},
    };
    int popups = 0;
    for (QAction* entry : frame->menuBar()->actions()) {
        if (!entry->menu())
            continue;
        SCOPED_TRACE(entry->text().toStdString());
        QMenu* popup = open(entry);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup, entry->menu());
        ++popups;
        const QImage shot = popup->grab().toImage();
        const QRgb shadow = qRgb(128, 128, 128), light = qRgb(255, 255, 255);
        int seen = 0;
        QRect previous;
        for (QAction* item : popup->actions()) {
            SCOPED_TRACE(item->isSeparator() ? std::string("separator") : item->text().toStdString());
            const QRect row = popup->actionGeometry(item);
            ASSERT_FALSE(row.isEmpty());
            if (!previous.isNull()) {
                EXPECT_EQ(row.top(), previous.bottom() + 1);
                EXPECT_EQ(row.width(), previous.width());
            }
            previous = row;
            if (!item->isSeparator())
                continue;
            ++seen;
            EXPECT_GE(row.height(), GetSystemMetrics(SM_CYMENU) / 2);
            const int y = row.top() + row.height() / 2 - 1;
            for (const int x : {row.left() + 15, row.center().x(), row.right() - 15}) {
                EXPECT_EQ(shot.pixel(x, y) & 0xFFFFFF, shadow & 0xFFFFFF) << x;
                EXPECT_EQ(shot.pixel(x, y + 1) & 0xFFFFFF, light & 0xFFFFFF) << x;
            }
        }
        EXPECT_EQ(seen, separators.value(entry->text()));
        closePopup(popup);
    }
    EXPECT_EQ(popups, 7);
}

// A light highlight, as the random start-up draws about one time in four: the
// selected item's text is dark enough to read on it.
TEST_F(MainWindowMenusTest, SelectedItemReadsOnALightHighlight)
{
    // A light yellow-green from these draws, on which white text is unreadable.
    test_support::fakes().random->values = {0.8f, 0.9f, 0.4f};
    start();
    const QRgb bar = vb::toQRgb(frame->highlightColour());
    const vb::Color ground = vb::fromQRgb(bar);
    ASSERT_LT(menus_test::contrast(ground, vb::RGB(255, 255, 255)), 2.0);
    QMenu* popup = open(frame->namedItem(QStringLiteral("Mnu_Caracts")));
    ASSERT_NE(popup, nullptr);
    QAction* item = frame->menuItem(QStringLiteral("Mnu_Caract"), 1);
    const QRect row = popup->actionGeometry(item);
    test_support::movePointer(popup, row.center());
    popup->setActiveAction(item);
    QCoreApplication::processEvents();
    const QImage shot = popup->grab().toImage();
    ASSERT_EQ(shot.pixel(row.left() + 2, row.center().y()) & 0xFFFFFF, bar & 0xFFFFFF);
    // The text's strongest pixel against the bar.
    double best = 1.0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left() + 21; x < row.right() - 18; ++x)
            best = std::max(best, menus_test::contrast(vb::fromQRgb(shot.pixel(x, y)), ground));
    EXPECT_GE(best, 3.0);
    closePopup(popup);
}
