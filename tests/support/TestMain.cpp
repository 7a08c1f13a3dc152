#include <QApplication>
#include <gtest/gtest.h>

#include "support/FakeServices.h"

// One QApplication for the whole test program, on the offscreen platform unless
// the caller chose another, with every platform service replaced by its fake.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    test_support::installFakeServices();
    return RUN_ALL_TESTS();
}
