#include "platform/formats/Fuzz.h"

#include <QGuiApplication>

// Pages are laid out, which wants an application object, offscreen.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vb::fuzz::helpPage({data, size});
    return 0;
}
