// fakeclock.cpp -- the wrapped tick counter and delay; see fakeclock.h.
#include "harness/fakeclock.h"

#include <atomic>

// SDL_GetTicks returns this count and then adds the step, and SDL_Delay adds its milliseconds at
// once, so time passes without any real waiting.
static std::atomic<Uint32> fakeTicks{0};
static std::atomic<Uint32> fakeStep{1};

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
}
