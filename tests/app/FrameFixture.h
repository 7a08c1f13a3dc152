#pragma once

#include "app/AppIdentity.h"
#include "app/Distant_File_MAJ.h"
#include "app/ProgramEnd.h"
#include "platform/forms/LessonForm.h"
#include "support/EmptyLessonForm.h"
#include "support/FakeServices.h"
#include "support/Registries.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QStringList>
#include <gtest/gtest.h>

// The window of the main window's area that holds the loaded lesson window
// `name`, or nullptr.
inline QMdiSubWindow* subWindowOf(const QString& name)
{
    vb::LessonForm* form = vb::Forms::find(name);
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

// Fresh fakes, a stand-in window for every lesson item, no server configured,
// and an ending of the program that only counts, so that a test survives
// "Quitter" and the small-screen notice.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::resetRegistries();
        test_support::registerEmptyLessons();
        ended = 0;
        events.clear();
        app::setVersionFileAddress(QString());
        app::setMakerSiteAddress(QString());
        app::setProgramEnd([this] {
            ++ended;
            events << QStringLiteral("end");
        });
    }
    void TearDown() override
    {
        app::setProgramEnd({});
        app::setVersionFileAddress(QString());
        app::setMakerSiteAddress(QString());
        Distant_File_MAJ::setDownloadFolder(QString());
        QCoreApplication::processEvents();
    }
    test_support::Fakes& fakes() { return test_support::fakes(); }

    int ended = 0;
    QStringList events;
};
