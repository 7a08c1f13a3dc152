#pragma once

// The main window with the characteristics lessons registered and a stand-in
// for every other lesson, for tests that open a window from its menu item the
// way a user does.

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "platform/forms/LessonForm.h"
#include "support/EmptyLessonForm.h"
#include "support/FakeServices.h"
#include "support/Registries.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace characteristics_test {

inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

class MenuHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::resetRegistries();
        registerCharacteristicsLessons();
        test_support::registerEmptyLessons();
        frame = std::make_unique<MDIVespal>();
        frame->resize(1280, 960);
        frame->show();
        settle();
    }
    void TearDown() override
    {
        frame.reset();
        settle();
    }

    // Triggers the menu item and returns the window it opened.
    template <class T> T* openFrom(const char* menuArray, int index, const char* formName)
    {
        QAction* item = frame->menuItem(QString::fromLatin1(menuArray), index);
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        item->trigger();
        settle();
        EXPECT_TRUE(item->isChecked());
        return dynamic_cast<T*>(vb::Forms::find(QString::fromLatin1(formName)));
    }

    // Makes the MDI child holding `form` the active one.
    void activate(QWidget* form)
    {
        auto* area = frame->findChild<QMdiArea*>();
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->widget() == form)
                area->setActiveSubWindow(sub);
        settle();
    }

    template <class T> T* control(QWidget* form, const QString& name)
    {
        T* c = form->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    std::unique_ptr<MDIVespal> frame;
};

} // namespace characteristics_test
