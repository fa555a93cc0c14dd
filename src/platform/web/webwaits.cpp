// webwaits.cpp -- the browser's waits and the game's time. The game's
// loops run unchanged; wherever the game waits (a screen resting until a
// press, the rest of a frame, a wait for a press, a delay) it gives the
// browser its turn, which draws the picture, delivers keys and runs the
// game's beats. A screen that rests sleeps until a press is queued or its
// rest is over, and its beats run meanwhile from the page without waking
// the game. A hidden page (a tab in the background, a phone asleep or
// switched to another app) asks for the pause as START does, and the game's
// tick counter stands still while the page is hidden. Called by the shared
// event reads, the resting screens and playFrame through target.h; the
// media layer's tick counter, delay and event wait are replaced here
// (web.h lists every replaced call).
#include "platform/platform.h"
#include "platform/web/web.h"

#include <emscripten.h>

#include <vector>

namespace {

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

// The ms until the next beat is due, or -1 when there is none.
int msToNextBeat()
{
    if (timers.empty())
        return -1;
    double next = timers[0].due;
    for (const Timer& timer : timers)
        next = timer.due < next ? timer.due : next;
    double left = next - timerNow();
    return left > 0 ? (int)left + 1 : 0;
}

// True once the page has queued an event for the game (a key, the mouse,
// the window's focus): the media layer keeps them in SDL.events.
bool eventQueued()
{
    return EM_ASM_INT({ return SDL.events.length > 0; }) != 0;
}

// Called with no event queued: sleeps until the page queues one or ms have
// passed (none given: until an event), running the beats from the page as
// they come due (runBeatsFromPage), so that the game itself is woken only
// once. The media layer tells of every event it queues through
// flushEventsToHandler, which is made to wake the rest first.
EM_ASYNC_JS(void, restInPage, (int ms, int beatIn), {
    if (!SDL['wakesRest']) {
        SDL['wakesRest'] = true;
        var flush = SDL.flushEventsToHandler;
        SDL.flushEventsToHandler = function() {
            flush();
            if (SDL.events.length > 0 && Module['wakeRest'])
                Module['wakeRest']();
        };
    }
    await new Promise(function(resolve) {
        var end = ms >= 0 ? setTimeout(wake, ms) : null;
        var beat = null;
        function wake() {
            clearTimeout(end);
            clearTimeout(beat);
            Module['wakeRest'] = null;
            resolve();
        }
        function runBeats() {
            var next = _runBeatsFromPage();
            beat = next >= 0 ? setTimeout(runBeats, next) : null;
        }
        Module['wakeRest'] = wake;
        if (beatIn >= 0)
            beat = setTimeout(runBeats, beatIn);
    });
});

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

// The beats that come due while the game rests, run by the page; the ms
// until the next is due.
extern "C" EMSCRIPTEN_KEEPALIVE int runBeatsFromPage()
{
    runDueTimers();
    return msToNextBeat();
}

// A resting screen sleeps until a press is queued or atMost ms of the
// game's ticks have passed; while the page is hidden the ticks stand still
// and the screen rests on.
void restUntilEvent(Uint32 atMost)
{
    Uint32 start = SDL_GetTicks();
    for (;;) {
        runDueTimers();
        Uint32 spent = SDL_GetTicks() - start;
        if (spent >= atMost || eventQueued())
            return;
        restInPage((int)(atMost - spent), msToNextBeat());
    }
}

// Every loop that polls rests in restUntilEvent, a delay or the frame's
// end, where the browser has its turn; an empty read only runs the beats
// that are due.
void idleWithoutEvent()
{
    runDueTimers();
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
// meanwhile go, or the next level would pause on its first frame. They
// sleep until the page queues an event.
int SDL_WaitEvent(SDL_Event* event)
{
    while (!SDL_PollEvent(event)) {
        pauseAskedByPage();
        runDueTimers();
        restInPage(-1, msToNextBeat());
    }
    pauseAskedByPage();
    return 1;
}

}  // extern "C"
