// webwaits.cpp -- the browser's waits and the game's time. The game's
// loops run unchanged; wherever the game waits (an event read with nothing
// waiting, the rest of a frame, a wait for a press, a delay) it gives the
// browser its turn, which draws the picture, delivers keys and runs the
// game's beats. A hidden page (a tab in the background, a phone asleep or
// switched to another app) asks for the pause as START does, and the game's
// tick counter stands still while the page is hidden. Called by the shared
// event reads and playFrame through target.h; the media layer's tick
// counter, delay and event wait are replaced here (web.h lists every
// replaced call).
#include "platform/platform.h"
#include "platform/web/web.h"

#include <emscripten.h>

#include <vector>

namespace {

// How long an idle event read gives the browser, in ms: under a frame of
// play, so that a frame's input read never stretches the frame.
const int idleSleep = 10;

struct Timer {
    BeatTick callback;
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

// The beats run on the game's own thread, between its steps, each again
// after the interval it returns.
void runDueTimers()
{
    double now = timerNow();
    for (size_t t = 0; t < timers.size(); t++) {
        if (now < timers[t].due)
            continue;
        Uint32 next = timers[t].callback(timers[t].interval, nullptr);
        if (next == 0) {
            timers.erase(timers.begin() + (long)t--);
            continue;
        }
        timers[t].interval = next;
        timers[t].due = now + next;
    }
}

// The page asks for the pause each time it is hidden, and the ask stands
// until the game has read it: a phone that sleeps at once runs the game
// again only once it is shown, and still finds the pause asked.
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

// Rests toward endTick; false when the frame should end now. While
// playing, a hidden page presses START: the next frames' input reads take
// it and the pause screen holds the clock until the player is back. While
// the page is hidden the ticks stand still, so a frame ends once it has
// rested, or the game would never reach the next frame's input read.
bool waitInFrameUntil(Uint32 endTick)
{
    runDueTimers();
    if (pauseAskedByPage()) {
        pushKey(SDL_KEYDOWN);
        pushKey(SDL_KEYUP);
        return false;
    }
    Uint32 now = SDL_GetTicks();
    Sint32 left = (Sint32)(endTick - now);
    if (left > 0)
        emscripten_sleep((unsigned)left);
    return SDL_GetTicks() != now;
}

}  // namespace

void waitFrameEnd(Uint32 frameStart, Uint32 frameLength)
{
    while (SDL_GetTicks() - frameStart < frameLength) {
        if (!waitInFrameUntil(frameStart + frameLength))
            return;
    }
}

// A polling screen polls again at once; its event read gives the browser
// its turn.
void restUntilEvent(Uint32)
{
}

void idleWithoutEvent()
{
    runDueTimers();
    emscripten_sleep(idleSleep);
}

void startBeat(Uint32 interval, BeatTick tick)
{
    timers.push_back({tick, interval, timerNow() + interval});
}

// The page's end ends the beats with it.
void stopBeats()
{
}

Uint32 mediaLayerParts()
{
    return 0xFFFF;
}

// The media layer's count (ms since its start, by the browser's clock),
// less the time the page has been hidden so far, which the page keeps.
EM_JS(Uint32, ticksWhileShown, (), {
    var hidden = Module['hiddenTime'] ? Module['hiddenTime']() : 0;
    return (Date.now() - SDL.startTime - hidden) | 0;
});

extern "C" {

Uint32 SDL_GetTicks(void)
{
    return ticksWhileShown();
}

// A delay runs the timers that come due, as the desktop's timer thread would.
void SDL_Delay(Uint32 ms)
{
    runDueTimers();
    emscripten_sleep(ms);
}

// Play never waits for a press; the screens that do (the pause, the help
// pages, a level's intro and end, the name entry) let a pause asked
// meanwhile go, or the next level would pause on its first frame.
int SDL_WaitEvent(SDL_Event* event)
{
    while (!SDL_PollEvent(event)) {
        pauseAskedByPage();
        idleWithoutEvent();
    }
    return 1;
}

}  // extern "C"
