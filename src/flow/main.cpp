// main.cpp -- the entry point: the standard streams, the command line,
// start up, title menu and games, leave (with the save a held lock put off).
#include "flow/flow.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "scores/scores.h"

int main(int argc, char** argv)
{
    openMissingStandardStreams();
    OptionsResult options = readOptions(argc, argv);
    if (options != optionsPlay)
        return options == optionsDone ? 0 : 2;
    chooseMediaLibrary(argv);
    saveOnLeaving(savePutOffHighScores);
    startUp();
    runTitleAndGames();
    shutDown();
    handOverToConsole();
    // The console's menu program could not be started: nothing is left to do.
    return 0;
}
