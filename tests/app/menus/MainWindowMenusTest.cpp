// The main window's menus are drawn by the engine from start-up on, in "Tahoma"
// 8 with the random highlight colour, and the engine goes at closing.

#include "app/MDIVespal.h"
#include "app/ProgramEnd.h"
#include "app/menus/ModCoolMenu.h"
#include "support/EmptyLessonForm.h"
#include "support/FakeServices.h"
#include "support/Registries.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace coolmenu;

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
