// The owner-drawn menu engine on a window of its own: its data, installation,
// conversion of the popups when they open and back when the menu closes, the
// help events, access keys, hot tracking and removal.

#include "app/menus/ModCoolMenu.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace coolmenu;

namespace {

quintptr dataWord(const QAction* a)
{
    return a->property("coolMenuItemData").value<qulonglong>();
}

bool ownerDrawn(const QAction* a)
{
    return a->property("coolMenuOwnerDraw").toBool();
}

// A window with two menus: lessons (a separator, a grayed item, marks and a help
// part in the captions) and "Aide".
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* bar = new OwnerDrawMenuBar(&window);
        window.setMenuBar(bar);
        lessons = new OwnerDrawMenu(QStringLiteral("Leçons"), bar);
        bar->addMenu(lessons);
        lessons->addAction(QStringLiteral("Teinte"));
        lessons->addSeparator();
        grayed = lessons->addAction(QStringLiteral("Clarté"));
        grayed->setEnabled(false);
        lessons->addAction(QStringLiteral("#Cocher"));
        lessons->addAction(QStringLiteral("*|Aide du point|Point"));
        help = new OwnerDrawMenu(QStringLiteral("Aide"), bar);
        bar->addMenu(help);
        help->addAction(QStringLiteral("&Bleu"));
        help->addAction(QStringLiteral("&Blanc"));
        help->addAction(QStringLiteral("&Rouge"));
        bar->addAction(QStringLiteral("Quitter"));
        window.resize(400, 300);
    }
    void TearDown() override { RemoveCoolMenu(&window); }

    QMainWindow window;
    OwnerDrawMenu* lessons = nullptr;
    OwnerDrawMenu* help = nullptr;
    QAction* grayed = nullptr;
    InfosContextuelles helpObject;
    MenuImageList images;
};

} // namespace

TEST(CoolMenuData, SettingsAndCollection)
{
    CoolMenu menu;
    EXPECT_EQ(menu.FontSize(), 8);
    EXPECT_TRUE(menu.ColorEmbossed());
    EXPECT_TRUE(menu.FullSelect());
    EXPECT_TRUE(menu.ComplexChecks());
    EXPECT_FALSE(menu.RightToLeft());
    EXPECT_EQ(menu.MainPopedIndex(), QStringLiteral("-1"));

    EXPECT_EQ(menu.CountMenuHeads(), 0);
    EXPECT_EQ(menu.GetMenuHead(0), nullptr);
    QWidget a, b;
    menu.AddMenuHead(&a);
    menu.AddMenuHead(&b);
    menu.AddMenuHead(&a);
    EXPECT_EQ(menu.CountMenuHeads(), 2);
    EXPECT_EQ(menu.GetMenuHead(1), &b);
    EXPECT_EQ(menu.GetMenuHead(2), nullptr);

    menu.setMainPopedIndex(QStringLiteral("-2"));
    EXPECT_EQ(menu.MainPopedIndex(), QStringLiteral("-2"));
    menu.setMainPopedIndex(QStringLiteral("3"));
    EXPECT_EQ(menu.MainPopedIndex(), QStringLiteral("3"));
    EXPECT_THROW(menu.setMainPopedIndex(QStringLiteral("40000")), ConversionError);
    EXPECT_THROW(menu.setMainPopedIndex(QStringLiteral("deux")), ConversionError);

    // Setting the size it already holds still rebuilds the font.
    const int builds = menu.menuFontBuilds();
    menu.setFontSize(8);
    EXPECT_EQ(menu.menuFontBuilds(), builds + 1);
    ASSERT_NE(menu.MenuFont(), nullptr);

    ElémentsDonnées2 items;
    EXPECT_EQ(items.Item(QStringLiteral("99")), nullptr);
    ElémentsDonnées1& first = items.Add(QStringLiteral("1"));
    EXPECT_EQ(first.iButton, 0);
    EXPECT_THROW(items.Add(QStringLiteral("1")), DuplicateKeyError);
    EXPECT_EQ(items.Item(1), &first);
    EXPECT_THROW(items.Remove(QStringLiteral("2")), MissingItemError);
    items.Remove(QStringLiteral("1"));
    EXPECT_EQ(items.Count(), 0);
}

TEST_F(EngineTest, InstallConvertsTheBarAndEachPopupWhileItIsOpen)
{
    EXPECT_TRUE(InstallCoolMenu(nullptr, &helpObject, &images));
    EXPECT_EQ(coolMenuOf(&window), nullptr);
    EXPECT_FALSE(RemoveCoolMenu(nullptr));

    ASSERT_TRUE(InstallCoolMenu(&window, &helpObject, &images));
    ASSERT_TRUE(InstallCoolMenu(&window, &helpObject, &images)); // a second time changes nothing
    const QList<QAction*> barItems = window.menuBar()->actions();
    ASSERT_EQ(barItems.size(), 3);
    // Keys follow one another; an earlier installation in the program may have
    // used the first ones.
    ASSERT_NE(dataWord(barItems[0]), 0u);
    for (int i = 0; i < barItems.size(); ++i) {
        EXPECT_TRUE(ownerDrawn(barItems[i]));
        EXPECT_EQ(dataWord(barItems[i]), dataWord(barItems[0]) + static_cast<quintptr>(i));
        const ElémentsDonnées1* data = ModCoolMenu::MenuItems->Item(QString::number(dataWord(barItems[i])));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->sMenuText, barItems[i]->text());
        EXPECT_TRUE(data->bMainMenu);
    }
    EXPECT_EQ(ModCoolMenu::MenuItems->Count(), 3);
    for (QAction* a : lessons->actions())
        EXPECT_FALSE(ownerDrawn(a));
    CoolMenu* cool = coolMenuOf(&window);
    ASSERT_NE(cool, nullptr);
    EXPECT_EQ(cool->SelectColor(), GetSysColor(COLOR_HIGHLIGHT));

    // Opening the popup converts it, its captions parsed.
    lessons->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(cool->MainPopedIndex(), QStringLiteral("-2"));
    const QList<QAction*> items = lessons->actions();
    for (QAction* a : items)
        EXPECT_TRUE(ownerDrawn(a));
    EXPECT_TRUE(items[1]->isSeparator());
    const ElémentsDonnées1* check = ModCoolMenu::MenuItems->Item(QString::number(dataWord(items[3])));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->bAsMark && check->bAsCheck);
    EXPECT_EQ(check->sMenuText, QStringLiteral("Cocher"));
    const ElémentsDonnées1* radio = ModCoolMenu::MenuItems->Item(QString::number(dataWord(items[4])));
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(radio->bAsMark);
    EXPECT_FALSE(radio->bAsCheck);
    EXPECT_EQ(radio->sMenuHelp, QStringLiteral("Aide du point"));
    EXPECT_EQ(radio->sMenuText, QStringLiteral("Point"));
    EXPECT_EQ(radio->iButton, -1);
    EXPECT_EQ(cool->CountMenuHeads(), 1);

    // Closing the whole menu converts the popup back: captions rebuilt, data gone,
    // the separator a text item "-" until the next opening.
    lessons->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(cool->MainPopedIndex(), QStringLiteral("-1"));
    EXPECT_EQ(ModCoolMenu::MenuItems->Count(), 3);
    for (QAction* a : items) {
        EXPECT_FALSE(ownerDrawn(a));
        EXPECT_EQ(dataWord(a), 0u);
    }
    EXPECT_FALSE(items[1]->isSeparator());
    EXPECT_EQ(items[1]->text(), QStringLiteral("-"));
    EXPECT_EQ(items[3]->text(), QStringLiteral("#Cocher"));
    EXPECT_EQ(items[4]->text(), QStringLiteral("*|Aide du point|Point"));

    lessons->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    EXPECT_TRUE(items[1]->isSeparator());
    // Keys only grow: the reopened items never reuse a key.
    EXPECT_GT(dataWord(items[0]), dataWord(barItems[0]) + 7);
    lessons->hide();
    QCoreApplication::processEvents();

    EXPECT_TRUE(RemoveCoolMenu(&window));
    EXPECT_EQ(ModCoolMenu::CoolMenus, nullptr);
    EXPECT_EQ(ModCoolMenu::MenuItems, nullptr);
    EXPECT_EQ(ModCoolMenu::CheckBoxesBitmap, nullptr);
    EXPECT_FALSE(RemoveCoolMenu(&window));
    // The menu-bar items stay owner-drawn.
    EXPECT_TRUE(ownerDrawn(window.menuBar()->actions().front()));
}

TEST_F(EngineTest, HelpEventsAccessKeysAndSettings)
{
    InstallCoolMenu(&window, &helpObject, &images);
    QSignalSpy spy(&helpObject, &InfosContextuelles::MenuHelp);
    lessons->popup(QPoint(10, 10));
    QCoreApplication::processEvents();

    OnMenuSelect(&window, lessons->actions()[4], 0, lessons);
    OnMenuSelect(&window, grayed, 0, lessons);
    OnMenuSelect(&window, window.menuBar()->actions()[0], MF_POPUP, window.menuBar());
    ASSERT_EQ(spy.size(), 3);
    EXPECT_EQ(spy[0], (QVariantList{QStringLiteral("Point"), QStringLiteral("Aide du point"), true}));
    EXPECT_EQ(spy[1], (QVariantList{QStringLiteral("Clarté"), QString(), false}));
    EXPECT_EQ(spy[2], (QVariantList{QString(), QString(), true}));

    // Captions without "&" never match a typed letter.
    EXPECT_EQ(OnMenuChar(QLatin1Char('t'), lessons), 0);
    lessons->hide();
    help->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(OnMenuChar(QLatin1Char('r'), help), MakeLong(2, MNC_EXECUTE));
    EXPECT_EQ(OnMenuChar(QLatin1Char('b'), help), MakeLong(0, MNC_SELECT));
    help->setActiveAction(help->actions()[1]);
    EXPECT_EQ(OnMenuChar(QLatin1Char('B'), help), MakeLong(1, MNC_SELECT));
    help->hide();
    QCoreApplication::processEvents();

    const int redraws = drawMenuBarCount();
    EXPECT_EQ(MenuFontSize(&window), 8);
    EXPECT_EQ(MenuFontSize(&window, QStringLiteral("9")), 9);
    EXPECT_EQ(MenuFontSize(&window), 9);
    EXPECT_EQ(MenuFontName(&window, QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
    EXPECT_EQ(drawMenuBarCount(), redraws + 2);
    EXPECT_EQ(MenuSelectColor(&window, 0x123456), 0x123456);
    EXPECT_EQ(MenuSelectColor(&window), 0x123456);
    QWidget other;
    EXPECT_EQ(MenuFontSize(&other), 0);
    EXPECT_EQ(MenuFontName(&other), QString());
}

TEST_F(EngineTest, HotTrackingRaisesTheItemUnderTheMouse)
{
    window.show();
    InstallCoolMenu(&window, &helpObject, &images);
    CoolMenu* cool = coolMenuOf(&window);
    QMenuBar* bar = window.menuBar();
    const auto centreOf = [bar](int i) {
        return bar->mapToGlobal(bar->actionGeometry(bar->actions()[i]).center());
    };

    EXPECT_TRUE(HotTrackMenuBar(&window, centreOf(1), -1));
    EXPECT_EQ(cool->MainPopedIndex(), QStringLiteral("1"));
    EXPECT_FALSE(HotTrackMenuBar(&window, centreOf(1), -1)); // already raised
    EXPECT_TRUE(HotTrackMenuBar(&window, centreOf(0), -1));
    EXPECT_EQ(cool->MainPopedIndex(), QStringLiteral("0"));
    EXPECT_FALSE(HotTrackMenuBar(&window, centreOf(2), HTMENU));
    EXPECT_EQ(cool->MainPopedIndex(), QStringLiteral("0"));
    EXPECT_FALSE(HotTrackMenuBar(&window, QPoint(), 1)); // the mouse left the bar
    EXPECT_EQ(cool->MainPopedIndex(), QStringLiteral("-1"));

    cool->setMainPopedIndexValue(-2); // a popup is open: nothing is raised
    EXPECT_FALSE(HotTrackMenuBar(&window, centreOf(1), -1));
    EXPECT_EQ(cool->MainPopedIndex(), QStringLiteral("-2"));
}

// The engine removed and installed again on the same window: the menu-bar items
// kept their keys, so a key must never come back for another item, and every
// item reads its own data.
TEST_F(EngineTest, InstallingAgainAfterRemovalNeverReusesAKey)
{
    ASSERT_TRUE(InstallCoolMenu(&window, &helpObject, &images));
    lessons->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    lessons->hide();
    QCoreApplication::processEvents();
    ASSERT_TRUE(RemoveCoolMenu(&window));

    ASSERT_TRUE(InstallCoolMenu(&window, &helpObject, &images));
    for (OwnerDrawMenu* menu : {lessons, help}) {
        menu->popup(QPoint(10, 10));
        QCoreApplication::processEvents();
        QSet<quintptr> keys;
        const QList<QAction*> all = window.menuBar()->actions() + menu->actions();
        for (QAction* a : all) {
            SCOPED_TRACE(a->text().toStdString());
            const quintptr key = dataWord(a);
            ASSERT_TRUE(ownerDrawn(a));
            ASSERT_NE(key, 0u);
            EXPECT_FALSE(keys.contains(key)) << key;
            keys.insert(key);
            const ElémentsDonnées1* data = ModCoolMenu::MenuItems->Item(QString::number(key));
            ASSERT_NE(data, nullptr);
            const bool onBar = window.menuBar()->actions().contains(a);
            EXPECT_EQ(data->bMainMenu, onBar);
            if (onBar) {
                EXPECT_EQ(data->sMenuText, a->text());
            }
        }
        menu->hide();
        QCoreApplication::processEvents();
    }
    // The bar is drawn by the engine again: its items are measured from their data.
    for (QAction* a : window.menuBar()->actions())
        EXPECT_NE(ModCoolMenu::MenuItems->Item(QString::number(dataWord(a))), nullptr)
            << a->text().toStdString();
}

// A separator gets a row of its own between its neighbours; an item whose
// caption begins with "!" takes no room at all.
TEST_F(EngineTest, SeparatorsTakeARowAndBangItemsNone)
{
    QAction* hidden = lessons->addAction(QStringLiteral("!Caché"));
    QAction* last = lessons->addAction(QStringLiteral("Dernier"));
    window.show();
    InstallCoolMenu(&window, &helpObject, &images);
    lessons->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    const QList<QAction*> items = lessons->actions();
    ASSERT_TRUE(items[1]->isSeparator());
    const QRect before = lessons->actionGeometry(items[0]);
    const QRect separator = lessons->actionGeometry(items[1]);
    const QRect after = lessons->actionGeometry(items[2]);
    EXPECT_FALSE(separator.isEmpty());
    EXPECT_EQ(separator.width(), before.width());
    EXPECT_GE(separator.height(), GetSystemMetrics(SM_CYMENU) / 2);
    EXPECT_EQ(separator.top(), before.bottom() + 1);
    EXPECT_EQ(after.top(), separator.bottom() + 1);

    EXPECT_TRUE(lessons->actionGeometry(hidden).isEmpty());
    const QRect point = lessons->actionGeometry(items[4]);
    EXPECT_EQ(lessons->actionGeometry(last).top(), point.bottom() + 1);
    lessons->hide();
    QCoreApplication::processEvents();
}

// A window destroyed without its closing steps takes the shared objects with it
// when it was the last one, as a removal does, so that the next installation
// starts from a clean state and converts its popups.
TEST_F(EngineTest, LastWindowDestroyedWithoutRemovalLeavesNothingShared)
{
    {
        QMainWindow other;
        auto* bar = new OwnerDrawMenuBar(&other);
        other.setMenuBar(bar);
        bar->addMenu(new OwnerDrawMenu(QStringLiteral("Autre"), bar))
            ->menu()
            ->addAction(QStringLiteral("Un"));
        ASSERT_TRUE(InstallCoolMenu(&other, nullptr, nullptr));
        ASSERT_NE(ModCoolMenu::MenuItems, nullptr);
    }
    EXPECT_EQ(coolMenuOf(nullptr), nullptr);
    EXPECT_EQ(ModCoolMenu::CoolMenus, nullptr);
    EXPECT_EQ(ModCoolMenu::MenuItems, nullptr);

    ASSERT_TRUE(InstallCoolMenu(&window, &helpObject, &images));
    lessons->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    for (QAction* a : lessons->actions())
        EXPECT_NE(dataWord(a), 0u) << a->text().toStdString();
    lessons->hide();
    QCoreApplication::processEvents();
}
