#pragma once

// Another window of the program (a dialog, say) takes the focus from `home`,
// and gives it back once `meanwhile` has run there, as the desktop hands the
// focus between windows. Each change of window is checked to have happened.

#include "support/Settle.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace test_support {

inline void awayAndBack(QWidget* home, const std::function<void()>& meanwhile = {}, int rounds = 1)
{
    QWidget other;
    other.show();
    // A window system of its own (an X server) maps and activates windows
    // later: the waits return at once where that is done already.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    settle(rounds);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_EQ(QApplication::activeWindow(), &other);
    if (meanwhile)
        meanwhile();
    settle(rounds);
    other.hide();
    home->activateWindow();
    settle(rounds);
    ASSERT_TRUE(QTest::qWaitForWindowActive(home));
    ASSERT_EQ(QApplication::activeWindow(), home);
}

} // namespace test_support
