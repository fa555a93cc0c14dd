// hotplug.cpp -- pads plugged in and pulled out while the game runs. SDL 1.2
// counts its pads once, as the media layer's joystick part starts, and
// tells of none that come or go; SDL 2 beneath sdl12-compat sees them all.
// So a beat asks that SDL 2 twice a second how many pads it sees, and when
// the count is no longer the one of the joystick part's last start, wakes
// the event reads, which start the joystick part again and open the first
// pad plugged in now (a pad pulled out and plugged back is a new pad to
// SDL 2, which the old start no longer reads). On classic SDL 1.2 the pads
// of the start stay. Called by finishWindow (watchPads) and the event
// reads (readPadsChange).
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

#include <mutex>

// How often the beat asks: a pad plugged in plays within this and a
// moment.
static const Uint32 lookEvery = 500;

// The beat's word to the event reads; the looks of the tests take the
// first user event, the volume bar the one after.
static const Uint8 padsChangedEvent = SDL_USEREVENT + 1;

using CountPads = int (*)();

// SDL 2's count of the pads it sees, in the SDL 2 that sdl12-compat loaded.
static CountPads sdl2PadCount = nullptr;

// SDL 2's count as the joystick part last started; the word sent and not
// yet read. The lock keeps the beat's question away from the joystick
// part's stop and start, in which SDL 2 takes its pads down and up. Never
// destroyed, as the beats' own lock (beats.cpp): a way out that skips
// shutDown leaves the beat running while the program's statics go.
struct PadWatch {
    std::mutex lock;
    int padsAtStart = 0;
    bool wordSent = false;
};
static PadWatch& watch = *new PadWatch;

static Uint32 askForPads(Uint32 interval, void*)
{
    std::lock_guard<std::mutex> held(watch.lock);
    if (watch.wordSent || sdl2PadCount() == watch.padsAtStart)
        return interval;
    SDL_Event word = {};
    word.type = padsChangedEvent;
    // A full queue takes the word at a later beat.
    watch.wordSent = SDL_PushEvent(&word) == 0;
    return interval;
}

void watchPads()
{
    sdl2PadCount = reinterpret_cast<CountPads>(sdl2Function("SDL_NumJoysticks"));
    if (!sdl2PadCount)
        return;
    watch.padsAtStart = sdl2PadCount();
    startBeat(lookEvery, askForPads);
}

// The joystick part started again: the first pad now plugged in is the
// game's, read in its own layout and from rest. The count is taken first:
// a pad that comes meanwhile is a change at the next beat.
static void startPadsAgain()
{
    std::lock_guard<std::mutex> held(watch.lock);
    watch.padsAtStart = sdl2PadCount();
    watch.wordSent = false;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    joystick = SDL_JoystickOpen(0);
    forgetPadState();
    choosePadLayout();
}

bool readPadsChange(const SDL_Event& e)
{
    if (e.type != padsChangedEvent)
        return false;
    if (sdl2PadCount && SDL_WasInit(SDL_INIT_JOYSTICK))
        startPadsAgain();
    return true;
}
