/*
 * Checks that, with every lesson registered, each non-separator item of the lesson menus opens its
 * own form, ticks itself and gives the window the catalogue's caption, and that both ways of
 * closing it unload the form and clear the tick. The first way triggers the checked item a second
 * time. The second way closes the MDI subwindow that holds the form. Each way is tried on a window
 * freshly opened by the same item.
 */
#include "FrameFixture.h"

#include "app/LessonCatalogue.h"
#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "platform/forms/LessonForm.h"

#include <QAction>
#include <QMdiSubWindow>

// With every lesson registered, each item still opens its own window with its
// caption and tick, and closing it by either road clears the tick.
TEST_F(FrameTest, RegisteredLessonsKeepTheMenuContract)
{
    // Clearing the registry first leaves only the forms that registerAllLessons adds.
    vb::Forms::resetRegistry();
    registerAllLessons();
    MDIVespal frame;
    frame.show();
    for (const auto& menu : app::lessonMenus()) {
        for (const auto& item : menu.items) {
            if (item.isSeparator())
                continue;
            SCOPED_TRACE(item.formName.toStdString());
            QAction* action = frame.menuItem(menu.arrayName, item.index);
            action->trigger();
            vb::LessonForm* form = vb::Forms::find(item.formName);
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(action->isChecked());
            EXPECT_EQ(form->Caption(), item.windowCaption);
            // A second trigger of a ticked item is the first way of closing: it unloads the form
            // at once.
            action->trigger();
            EXPECT_FALSE(vb::Forms::isLoaded(item.formName));
            EXPECT_FALSE(action->isChecked());
            // Lets queued events, such as deferred deletions, run before the same item opens the
            // form again.
            QCoreApplication::processEvents();

            action->trigger();
            form = vb::Forms::find(item.formName);
            ASSERT_NE(form, nullptr);
            // The form's parent widget is its MDI subwindow, and closing that is the second way.
            auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            ASSERT_NE(sub, nullptr);
            sub->close();
            EXPECT_FALSE(vb::Forms::isLoaded(item.formName));
            EXPECT_FALSE(action->isChecked());
            QCoreApplication::processEvents();
        }
    }
}
