#include "app/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

namespace app {
namespace {
std::function<void()>& ending()
{
    static std::function<void()> end;
    return end;
}
} // namespace

void EndProgram()
{
    if (ending()) {
        ending()();
        return;
    }
    // Works before the event loop has started too (the small-screen notice),
    // and runs no destructor that could call a window's unload handler.
    std::fflush(nullptr);
    std::_Exit(0);
}

void setProgramEnd(std::function<void()> end)
{
    ending() = std::move(end);
}

} // namespace app
