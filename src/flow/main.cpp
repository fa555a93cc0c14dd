// main.cpp -- the entry point: start up, title menu and games, leave.
#include "flow/flow.h"
#include "platform/options.h"
#include "platform/platform.h"

int main(int argc, char** argv)
{
    readOptions(argc, argv);
    chooseMediaLibrary(argv);
    startUp();
    runTitleAndGames();
    shutDown();
    handOverToConsole();
    // The console's menu program could not be started: nothing is left to do.
    return 0;
}
