#pragma once

// Ending the program at once: no further handler of the frame or of a lesson
// window runs. Once the event loop runs, the loop is left and main() returns;
// before it, the process ends there and then. Tests replace the ending so that
// they survive it.

#include <functional>

namespace app {

void EndProgram();
// An empty function restores the real ending.
void setProgramEnd(std::function<void()> end);

} // namespace app
