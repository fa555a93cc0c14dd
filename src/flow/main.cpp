// main.cpp -- the entry point: start up, title menu and games, leave.
#include "flow/flow.h"
#include "platform/platform.h"

int main()
{
    startUp();
    runTitleAndGames();
    shutDown();
    handOverToConsole();
    // The console's menu program could not be started: nothing is left to do.
    return 0;
}
