// fakeclock.cpp -- the wrapped tick counter and delay; see fakeclock.h.
#include "kit/fakeclock.h"

#include <atomic>
#include <utility>

static std::atomic<Uint32> fakeTicks{0};
static std::atomic<Uint32> fakeStep{1};
// Only the game thread delays, so the hook needs no lock.
static std::function<void(Uint32)> delayHook;

void fakeClockSet(Uint32 ms)
{
    fakeTicks = ms;
}

Uint32 fakeClockNow()
{
    return fakeTicks;
}

void fakeClockSetStep(Uint32 msPerRead)
{
    fakeStep = msPerRead;
}

extern "C" Uint32 __wrap_SDL_GetTicks()
{
    return fakeTicks.fetch_add(fakeStep);
}

extern "C" void __wrap_SDL_Delay(Uint32 ms)
{
    fakeTicks += ms;
    if (delayHook)
        delayHook(ms);
}

void fakeClockOnDelay(std::function<void(Uint32)> hook)
{
    delayHook = std::move(hook);
}
