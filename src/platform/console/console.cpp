// console.cpp -- everything the handheld target provides (console.h).
#include "platform/console/console.h"
#include "platform/files.h"
#include "platform/platform.h"

void waitFrameEnd(Uint32 frameStart, Uint32 frameLength)
{
    while (SDL_GetTicks() - frameStart < frameLength) {
    }
}

// A polling screen polls again at once.
void restUntilEvent(Uint32)
{
}

// The game owns the console: nothing to give way to.
void idleWithoutEvent()
{
}

void startBeat(Uint32 interval, BeatTick tick)
{
    SDL_AddTimer(interval, tick, nullptr);
}

// The media layer's timers stop when it shuts down.
void stopBeats()
{
}

Uint32 mediaLayerParts()
{
    return 0xFFFF;
}

// The console has one SDL, one screen and its own buttons: nothing to
// choose, prepare or renumber.
void chooseMediaLibrary(char**)
{
}

bool startWithoutSound()
{
    return false;
}

void choosePadLayout()
{
}

void prepareWindow()
{
}

Uint32 windowFlags()
{
    return 0;
}

void finishWindow()
{
}

// The picture as drawn, nothing over it.
void showFrame()
{
    SDL_Flip(screen);
}

void prepareSoundOutput()
{
}

const char* const fontSource = "which belongs in the game's folder on the console";

int targetButtonForKey(SDLKey, int standard)
{
    return standard;
}

// The handheld keeps no settings: every run starts as the console's game always has.
void keepSettings()
{
}

bool readTargetEvent(SDL_Event&)
{
    return true;
}

// The console starts the game without arguments and reads none: an
// argument from anywhere else is passed over, and the game plays and hands
// the console back to its menu as always (a game that answered --help
// would leave the player at a dead screen).
OptionsResult readOptions(int, char**)
{
    return optionsPlay;
}

std::string keptFilePath(const char* name)
{
    return name;
}

void keepFiles()
{
}

// The player's eye is the game's own on the console.
bool playerLookedAway()
{
    return false;
}

const char* promptWords(Prompt prompt)
{
    return consolePromptWords(prompt);
}

// The console has no letter keys: names are walked with the stick.
char typedNameKey(const SDL_Event&)
{
    return 0;
}
