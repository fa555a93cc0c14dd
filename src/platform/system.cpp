// system.cpp -- the ways out of the program: the shutdown every exit
// shares, ending with the save main names for it, the hand-over to the
// console's own menu, and the error exit.
#include "platform/files.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

static void (*saveWhenLeaving)() = nullptr;

void saveOnLeaving(void (*save)())
{
    saveWhenLeaving = save;
}

// The saves come last, once the window has closed and the music stopped:
// each may wait half a second for its lock.
void shutDown()
{
    stopBeats();
    closeImages();
    stopMusic();
    SDL_Quit();
    keepSettings();
    if (void (*save)() = saveWhenLeaving) {
        saveWhenLeaving = nullptr;
        save();
    }
}

void handOverToConsole()
{
    if (chdir("/usr/gp2x") == 0)
        execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", (char*)nullptr);
}

void leaveProgram()
{
    shutDown();
    handOverToConsole();
    std::exit(0);
}

// On the handheld a game that ends leaves the player at a dead screen
// unless the console's menu takes over: an error hands over as every
// other way out does.
void exitWithError(const std::string& message)
{
    std::fprintf(stderr, "colourtilt: %s\n", message.c_str());
    shutDown();
    handOverToConsole();
    std::exit(1);
}
