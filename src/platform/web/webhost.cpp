// webhost.cpp -- the browser as the game's host: what the page gives the
// game in place of a console or a desktop. The page scales the picture and
// reads the pads itself, so the game starts the media layer as the console
// does, with no window of its own and no options. The score file lives in
// the browser's kept storage (mounted by the page at /kept) and is written
// out there after every save. Called through target.h and files.h.
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/web/web.h"

#include <emscripten.h>
#include <sys/stat.h>

namespace {

// The browser's C library starts with a file-creation mask of 0777, under
// which every new file (a saved score file) has no permissions at all and
// can never be read again; the desktop's sessions start with 022.
struct DesktopMask {
    DesktopMask() { umask(022); }
} desktopMask;

}  // namespace

// The page chose the one SDL the browser has; the picture's scale, its
// fullscreen and the pads are the page's.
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

// The picture as drawn, nothing over it; the flip is the browser's own
// (webscreen.cpp).
void showFrame()
{
    SDL_Flip(screen);
}

void prepareSoundOutput()
{
}

const char* const fontSource = "which the page's data holds";

// The page turns a pad's buttons into the desktop's keys before the game
// sees them; the game reads the keys the console has.
int targetButtonForKey(SDLKey, int standard)
{
    return standard;
}

// The browser keeps no settings of the game's: the page has its own.
void keepSettings()
{
}

bool readTargetEvent(SDL_Event&)
{
    return true;
}

// The player's eye is the game's own: the page pauses a hidden tab itself.
bool playerLookedAway()
{
    return false;
}

// The page shows the console's words, as it always has, and its names
// are walked with the arrow keys.
const char* promptWords(Prompt prompt)
{
    return consolePromptWords(prompt);
}

char typedNameKey(const SDL_Event&)
{
    return 0;
}

// The page starts the game without arguments; the shared --help and
// --version are all the browser's game would take.
OptionsResult readOptions(int argc, char** argv)
{
    return readCommandLine(argc, argv, TargetOptions{"", "", "", nullptr, nullptr});
}

std::string keptFilePath(const char* name)
{
    return std::string("/kept/") + name;
}

// A save is on the medium once the browser's kept storage has it: the page
// writes the folder out and counts the writes done.
void keepFiles()
{
    EM_ASM({
        if (Module['keepFiles'])
            Module['keepFiles']();
    });
}

extern "C" {

int __real_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained);

// The music's output asks for 1,024 frames a buffer (23 ms), and the
// browser's media layer hands each buffer to WebAudio from the page, with a
// timer of its own and a new source each time. 2,048 frames halve that
// work; with three buffers queued (the page's SDL_numSimultaneouslyQueuedBuffers)
// the music runs about as far ahead of the player (139 ms) as with the five
// of 1,024 (116 ms). The music's mix is the same, only cut into longer
// buffers.
int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained)
{
    SDL_AudioSpec wanted = *desired;
    wanted.samples = 2048;
    return __real_SDL_OpenAudio(&wanted, obtained);
}

// The browser's SDL cannot switch an event kind off. The event reads drop
// the mouse's events themselves, so every kind stays on.
Uint8 SDL_EventState(Uint32, int)
{
    return SDL_ENABLE;
}

}  // extern "C"
