#include <QApplication>
#include <gtest/gtest.h>

#include "support/FakeServices.h"

// One QApplication for the whole test program, with every platform service
// replaced by its fake. Unless the caller chose a platform, it runs offscreen on
// the 1280 × 1024 screen the window tests expect, as the test script sets it.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VESPAL_TEST_SCREEN);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    test_support::installFakeServices();
    return RUN_ALL_TESTS();
}
