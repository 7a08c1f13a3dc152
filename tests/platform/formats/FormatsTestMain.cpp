#include <QGuiApplication>
#include <gtest/gtest.h>

#ifdef QT_WIDGETS_LIB
#error "The format readers' tests link nothing of Qt Widgets."
#endif

// The readers need no window: the pages' character references are decoded
// by Qt Gui's text document, which only wants an application object, offscreen.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
