#pragma once

// Another window of the program (a dialog, say) takes the focus from `home`,
// and gives it back once `meanwhile` has run there, as the desktop hands the
// focus between windows. Each change of window is checked to have happened.

#include "support/Settle.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace test_support {

inline void awayAndBack(QWidget* home, const std::function<void()>& meanwhile = {}, int rounds = 1)
{
    QWidget other;
    other.show();
    other.activateWindow();
    settle(rounds);
    ASSERT_EQ(QApplication::activeWindow(), &other);
    if (meanwhile)
        meanwhile();
    settle(rounds);
    other.hide();
    home->activateWindow();
    settle(rounds);
    ASSERT_EQ(QApplication::activeWindow(), home);
}

} // namespace test_support
