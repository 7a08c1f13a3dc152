#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

#include <string>

namespace test_support {

// The screen the frame's tests are written for: the test main gives it to the
// offscreen platform however that platform is named.
inline constexpr QSize kTestScreen(1280, 1024);

// Empty when the frame fits the screen it is tested on as it fits the test
// screen; otherwise why a test that needs it is skipped. On another platform
// than offscreen (an X server, say) the screen is what it is and the desktop's
// window manager sizes the frame: a smaller screen folds the menu bar and
// leaves the lessons room only to be scrolled.
inline std::string testScreenMissing()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize();
    if (size.width() >= kTestScreen.width() && size.height() >= kTestScreen.height())
        return {};
    return QStringLiteral("written for a screen of %1 × %2 at least; %3 has %4 × %5")
        .arg(kTestScreen.width())
        .arg(kTestScreen.height())
        .arg(QGuiApplication::platformName())
        .arg(size.width())
        .arg(size.height())
        .toStdString();
}

} // namespace test_support

// Skips the test (from its body or its fixture's SetUp) on a screen smaller
// than the test screen, saying so.
#define VESPAL_SKIP_WITHOUT_TEST_SCREEN()                                                                    \
    do {                                                                                                     \
        if (const std::string why = test_support::testScreenMissing(); !why.empty())                         \
            GTEST_SKIP() << why;                                                                             \
    } while (false)
