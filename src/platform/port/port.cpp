// port.cpp -- what the handheld port does beyond the desktop's shared
// pieces: sdl12-compat's settings, the start without sound, the pad's
// events and keys, the prompts' words and the command line. Called by main
// (chooseMediaLibrary), initScreen, the music's start, the event reads,
// the prompts and readOptions through target.h.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"
#include "platform/port/port.h"

#include <cstdlib>

// The launcher puts the port's sdl12-compat first in the library path:
// nothing to choose. Sharp pixels, and the device's pad in the order of SDL
// 2's controller database (the launcher hands the game PortMaster's mapping
// of it); a setting made before the game starts stays.
void chooseMediaLibrary(char**)
{
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
}

// sdl12-compat refuses to start without a sound device; the music has an
// output of its own, so the game goes on without.
bool startWithoutSound()
{
    return onSdl12Compat() && SDL_Init(mediaLayerParts() & ~SDL_INIT_AUDIO) == 0;
}

// The device's own sound setting plays the music as it comes.
void prepareSoundOutput()
{
}

// The keys are the ones every target reads (input.cpp), nothing more: the
// device has no keyboard of its own, and a keyboard plugged in, or the
// keys gptokeyb sends from a key map of the player's, play with those.
int targetButtonForKey(SDLKey, int standard)
{
    return standard;
}

// The port keeps no settings: PortMaster's own key maps and volume stand.
void keepSettings()
{
}

// The screen is the game's alone: nothing uncovers it.
bool readTargetEvent(SDL_Event& e)
{
    if (e.type == SDL_VIDEOEXPOSE)
        return false;
    return readPadEvent(e);
}

// The launcher starts the game without arguments: the shared --help and
// --version, and the pad's line of the help.
OptionsResult readOptions(int argc, char** argv)
{
    return readCommandLine(
        argc, argv,
        TargetOptions{"", "",
                      "The device's pad plays: d-pad or left stick turn, south jumps, west north\n"
                      "east fire the items, Start pauses, the shoulders give up, Select leaves.\n",
                      nullptr, nullptr});
}

// The launcher keeps the font in the port's own folder.
const char* const fontSource = "which the port's folder holds";

// The game is the device's only screen: nothing takes the player's eye.
bool playerLookedAway()
{
    return false;
}

// The player holds the device: its buttons are named as the console's.
const char* promptWords(Prompt prompt)
{
    return consolePromptWords(prompt);
}

// Names are walked with the stick, as on the console.
char typedNameKey(const SDL_Event&)
{
    return 0;
}
