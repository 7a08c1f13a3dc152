#pragma once

#include <QCoreApplication>

namespace test_support {

// Lets the posted events of a show, resize or close run, and the work they
// post in turn for `rounds - 1` rounds more.
inline void settle(int rounds = 3)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}

} // namespace test_support
