#pragma once

// Ending the program at once: no further handler of the frame or of a lesson
// window runs. Tests replace the ending so that they survive it.

#include <functional>

namespace app {

void EndProgram();
// An empty function restores the real ending.
void setProgramEnd(std::function<void()> end);

} // namespace app
