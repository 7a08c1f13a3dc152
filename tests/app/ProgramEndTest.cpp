#include "app/ProgramEnd.h"
#include "app/MDIVespal.h"
#include "platform/forms/LessonForm.h"
#include "support/EmptyLessonForm.h"
#include "support/FakeServices.h"
#include "support/Registries.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

// The program's real ending, with the event loop running, tried in a child
// process: the child runs one of the disabled tests below and prints what
// happens, the parent checks the order and that the child ended normally,
// through the destruction of its application (where Qt hands the clipboard to
// the desktop's clipboard manager).

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Prints the closing steps as they run.
class PrintingFrame : public MDIVespal {
protected:
    void closeHelpWindows() override { say(QStringLiteral("help")); }
    void removeOwnerDrawnMenus() override
    {
        say(QStringLiteral("menus, lessons open: %1").arg(vb::Forms::loaded().size()));
    }
};

// Opens two lessons, runs `end` from inside the event loop, and reports what
// remains once the loop has returned.
void runChild(const std::function<void(PrintingFrame&)>& end)
{
    test_support::resetRegistries();
    test_support::registerEmptyLessons();
    app::setProgramEnd({});
    qAddPostRoutine([] { say(QStringLiteral("application destroyed")); });
    PrintingFrame frame;
    frame.show();
    frame.menuItem(QStringLiteral("Mnu_Caract"), 0)->trigger();
    frame.menuItem(QStringLiteral("Mnu_Syst"), 2)->trigger();
    QTimer::singleShot(0, &frame, [&frame, &end] { end(frame); });
    const int code = QApplication::exec();
    say(QStringLiteral("loop returned %1, lessons open: %2, first tick: %3")
            .arg(code)
            .arg(vb::Forms::loaded().size())
            .arg(frame.menuItem(QStringLiteral("Mnu_Caract"), 0)->isChecked()));
}

QStringList runInChild(const char* test)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_also_run_disabled_tests"),
                        QStringLiteral("--gtest_filter=ProgramEndChild.%1").arg(QString::fromLatin1(test))});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start();
    EXPECT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    QStringList ours;
    for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1Char('[')) && !line.trimmed().isEmpty() &&
            !line.startsWith(QStringLiteral("Note:")))
            ours << line.trimmed();
    return ours;
}

} // namespace

TEST(ProgramEndChild, DISABLED_CloseBox)
{
    runChild([](PrintingFrame& frame) { frame.close(); });
}

TEST(ProgramEndChild, DISABLED_Quitter)
{
    runChild([](PrintingFrame& frame) {
        test_support::fakes().message->answers.push_back(vb::vbYes);
        frame.namedItem(QStringLiteral("Mnu_End"))->trigger();
        // Anything queued meanwhile runs no more.
        QTimer::singleShot(0, &frame, [] { say(QStringLiteral("a handler ran after the end")); });
    });
}

TEST(ProgramEnd, ClosingTheMainWindowRunsTheClosingOrderThenEndsNormally)
{
    EXPECT_EQ(runInChild("DISABLED_CloseBox"),
              (QStringList{"help", "menus, lessons open: 2",
                           "loop returned 0, lessons open: 0, first tick: 0", "application destroyed"}));
}

TEST(ProgramEnd, QuitterEndsNormallyWithoutTheClosingOrder)
{
    // No closing step and no unload: the lessons and their ticks are still there.
    EXPECT_EQ(runInChild("DISABLED_Quitter"),
              (QStringList{"loop returned 0, lessons open: 2, first tick: 1", "application destroyed"}));
}
