// webhost.cpp -- the browser's side of what the desktop and the browser do
// differently. The game's loops run unchanged; wherever the game waits (an
// event read with nothing waiting, the rest of a frame, a wait for a press)
// it gives the browser its turn, which draws the picture, delivers keys and
// runs the media layer's timers. A hidden tab asks for the pause as START
// does. The score file lives in the browser's kept storage (mounted by the
// page at /kept) and is written out there after every save.
#include "platform/files.h"
#include "platform/platform.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <vector>

namespace {

// How long an idle event read gives the browser, in ms: under a frame of
// play, so that a frame's input read never stretches the frame.
const int idleSleep = 10;

struct Timer {
    SDL_TimerCallback callback;
    void* param;
    Uint32 interval;
    double due;
};

std::vector<Timer> timers;

// The timers keep the browser's own time, as the desktop's timer thread
// keeps real time, whatever the game's tick counter says.
double timerNow()
{
    return emscripten_get_now();
}

// The media layer's timers run on the game's own thread, between its
// steps, each again after the interval it returns.
void runDueTimers()
{
    double now = timerNow();
    for (size_t t = 0; t < timers.size(); t++) {
        if (now < timers[t].due)
            continue;
        Uint32 next = timers[t].callback(timers[t].interval, timers[t].param);
        if (next == 0) {
            timers.erase(timers.begin() + (long)t--);
            continue;
        }
        timers[t].interval = next;
        timers[t].due = now + next;
    }
}

// The page notes a hidden tab; the pause is asked once for each time the
// tab is hidden, and not at all if it shows again first.
bool pauseAskedByPage()
{
    return EM_ASM_INT({
        var asked = Module['pauseAsked'] === true;
        Module['pauseAsked'] = false;
        return asked;
    }) != 0;
}

void pushKey(Uint32 type)
{
    SDL_Event key = {};
    key.type = type;
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&key);
}

// The browser's C library starts with a file-creation mask of 0777, under
// which every new file (a saved score file) has no permissions at all and
// can never be read again; the desktop's sessions start with 022.
struct DesktopMask {
    DesktopMask() { umask(022); }
} desktopMask;

}  // namespace

void idleWithoutEvent()
{
    runDueTimers();
    emscripten_sleep(idleSleep);
}

// While playing, a hidden tab presses START: the next frame's input read
// takes it and the pause screen holds the clock until the player is back.
void waitInFrameUntil(Uint32 endTick)
{
    runDueTimers();
    if (pauseAskedByPage()) {
        pushKey(SDL_KEYDOWN);
        pushKey(SDL_KEYUP);
        return;
    }
    Sint32 left = (Sint32)(endTick - SDL_GetTicks());
    if (left > 0)
        emscripten_sleep((unsigned)left);
}

std::string keptFilePath(const char* name)
{
    return std::string("/kept/") + name;
}

extern "C" {

SDL_TimerID SDL_AddTimer(Uint32 interval, SDL_TimerCallback callback, void* param)
{
    timers.push_back({callback, param, interval, timerNow() + interval});
    return (SDL_TimerID)timers.size();
}

// A delay runs the timers that come due, as the desktop's timer thread would.
void SDL_Delay(Uint32 ms)
{
    runDueTimers();
    emscripten_sleep(ms);
}

int SDL_WaitEvent(SDL_Event* event)
{
    while (!SDL_PollEvent(event))
        idleWithoutEvent();
    return 1;
}

// The browser's SDL cannot switch an event kind off. The event reads drop
// the mouse's events themselves, so every kind stays on.
Uint8 SDL_EventState(Uint32, int)
{
    return SDL_ENABLE;
}

}  // extern "C"

// A save is on the medium once the browser's kept storage has it: the page
// writes the folder out and counts the writes done.
void keepFiles()
{
    EM_ASM({
        if (Module['keepFiles'])
            Module['keepFiles']();
    });
}
