// The program as a user starts it, through the same start-up sequence as its
// main(), ending after the first paint of its main window.

#include "ExitAfterFirstPaint.h"

#include "app/MDIVespal.h"
#include "app/StartUp.h"

int main(int argc, char* argv[])
{
    return app::runProgram(argc, argv,
                           [](MDIVespal& window) { new ExitAfterFirstPaint(window.mdiArea()->viewport()); });
}
