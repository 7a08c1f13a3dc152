/*
 * Program entry: hands argc and argv to app::runProgram and returns its exit code.
 */
#include "app/StartUp.h"

int main(int argc, char* argv[])
{
    return app::runProgram(argc, argv);
}
