// main.cpp -- the entry point: the command line, start up, title menu and
// games, leave.
#include "flow/flow.h"
#include "platform/platform.h"

int main(int argc, char** argv)
{
    OptionsResult options = readOptions(argc, argv);
    if (options != optionsPlay)
        return options == optionsDone ? 0 : 2;
    chooseMediaLibrary(argv);
    startUp();
    runTitleAndGames();
    shutDown();
    handOverToConsole();
    // The console's menu program could not be started: nothing is left to do.
    return 0;
}
