#pragma once

// What the colour-space window tests share: the main window with the lessons
// registered, a control found by name, a user's drag of a slider, a small file
// written for a test.

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "platform/controls/ScrollBar.h"
#include "platform/forms/LessonForm.h"
#include "platform/numeric/Numeric.h"
#include "support/DecimalSeparator.h"
#include "support/FakeServices.h"
#include "support/RecordingFormHost.h"
#include "support/Registries.h"

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QSlider>

#include <gtest/gtest.h>

namespace spaces_test {

template <class T> T* control(QWidget* form, const QString& name)
{
    T* c = form->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// The main window with the lessons registered, and one of its lessons opened
// from its item of the "Systèmes de couleurs" menu.
class SpacesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::resetRegistries();
        registerSpacesLessons();
        frame.resize(1280, 960);
        frame.show();
        test_support::settle();
    }
    void TearDown() override
    {
        for (int i = 0; i < 4; ++i)
            if (QAction* a = frame.menuItem(QStringLiteral("Mnu_Syst"), i); a && a->isChecked())
                a->trigger();
        test_support::settle();
    }

    template <class T> T* open(int index, const char* formName)
    {
        item = frame.menuItem(QStringLiteral("Mnu_Syst"), index);
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        item->trigger();
        test_support::settle();
        auto* w = dynamic_cast<T*>(vb::Forms::find(QString::fromLatin1(formName)));
        EXPECT_NE(w, nullptr) << formName;
        EXPECT_TRUE(item->isChecked());
        return w;
    }

    void closeFromMenu(const char* formName)
    {
        item->trigger();
        test_support::settle();
        EXPECT_FALSE(item->isChecked());
        EXPECT_FALSE(vb::Forms::isLoaded(QString::fromLatin1(formName)));
    }

    const test_support::DecimalSeparator comma{QLatin1Char(',')};
    MDIVespal frame;
    QAction* item = nullptr;
};

// A user's drag of the thumb to `value`, released there.
inline void dragSlider(vb::Slider* slider, int value)
{
    QSlider* qt = slider->qtSlider();
    qt->setSliderDown(true);
    qt->setSliderPosition(value);
    qt->setSliderDown(false);
}

// Writes `bytes` as the whole file at `path`.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace spaces_test
