#pragma once

// The program's start: the application set up (name, icon, French texts,
// fonts, lessons), the main window loaded, then the event loop. main() is
// runProgram and nothing else; the start-up benchmarks run the very same steps.

#include <functional>

class MDIVespal;

namespace app {

// Everything the running application needs before the main window is built.
void setUpApplication();

// The interface faces the windows name ("Tahoma", "MS Sans Serif", ...), and
// the face of the windows and controls that name none: one step of the above.
void useProgramFaces();

// Runs the program and returns its exit code. `loaded`, when given, is called
// once the main window has loaded, just before the event loop starts.
int runProgram(int& argc, char** argv, const std::function<void(MDIVespal&)>& loaded = {});

} // namespace app
