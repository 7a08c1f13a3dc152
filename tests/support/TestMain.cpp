#include <QApplication>
#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/forms/ProgramStyle.h"
#include "support/FakeServices.h"

namespace {

// The platform as Qt is asked for it (one name or a list separated by ";",
// each with its options after ":"), with the screen of the window tests given
// to the offscreen platform wherever the caller named it without a screen of
// its own: Qt's default offscreen screen is 800 × 600, on which the frame's
// menu bar folds and the lessons don't fit. Nothing named: offscreen.
QByteArray withTestScreen(const QByteArray& platform)
{
    const QByteArray screen = "configfile=" VESPAL_TEST_SCREEN;
    if (platform.trimmed().isEmpty())
        return "offscreen:" + screen;
    QList<QByteArray> choices = platform.split(';');
    for (QByteArray& choice : choices) {
        const QList<QByteArray> parts = choice.split(':');
        if (parts.first().trimmed() != "offscreen")
            continue;
        const bool hasScreen = std::any_of(parts.begin() + 1, parts.end(), [](const QByteArray& option) {
            return option.trimmed().startsWith("configfile=");
        });
        if (!hasScreen)
            choice += ':' + screen;
    }
    return choices.join(';');
}

} // namespace

// One QApplication for the whole test program, in the program's style, with
// every platform service replaced by its fake, on the 1280 × 1024 screen the window tests expect
// whether the caller named the offscreen platform, with its variable or with
// -platform, or named none (as the test script does, giving the same screen).
// On another platform the screen is the caller's: see TestScreen.h.
int main(int argc, char* argv[])
{
    // -platform comes before the variable, as Qt reads them.
    static QByteArray platformArgument;
    bool argumentGiven = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            platformArgument = withTestScreen(argv[i + 1]);
            argv[i + 1] = platformArgument.data();
            argumentGiven = true;
        }
    }
    if (!argumentGiven)
        qputenv("QT_QPA_PLATFORM", withTestScreen(qgetenv("QT_QPA_PLATFORM")));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vb::useProgramStyle();
    test_support::installFakeServices();
    return RUN_ALL_TESTS();
}
