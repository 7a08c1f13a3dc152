#pragma once

// The main window with the characteristics lessons registered, for tests that
// open a lesson from its menu item as a user does.

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/forms/LessonForm.h"
#include "support/DecimalSeparator.h"
#include "support/FakeServices.h"
#include "support/RecordingFormHost.h"
#include "support/Registries.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

namespace test_characteristics {

using test_support::fakes;
using test_support::settle;

class CharacteristicsMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::resetRegistries();
        registerCharacteristicsLessons();
        frame = std::make_unique<MDIVespal>();
        frame->resize(1280, 960);
        frame->show();
        settle();
    }
    void TearDown() override
    {
        for (auto* form : vb::Forms::loaded())
            vb::Forms::unload(form->formName());
        settle();
        frame.reset();
        settle();
    }

    // Triggers the menu item and returns it.
    QAction* openFromMenu(const char* array, int index)
    {
        QAction* item = frame->menuItem(QString::fromLatin1(array), index);
        EXPECT_NE(item, nullptr);
        if (item)
            item->trigger();
        settle();
        return item;
    }

    const test_support::DecimalSeparator comma{','};
    std::unique_ptr<MDIVespal> frame;
};

} // namespace test_characteristics
