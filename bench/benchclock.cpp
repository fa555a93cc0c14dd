// benchclock.cpp -- the game's tick counter and delay in the bench
// programs (linked with -Wl,--wrap=SDL_GetTicks,--wrap=SDL_Delay): every
// read moves the time on by 1 ms and a delay returns at once, so the
// busy waits and the random walk's 20 ms steps take no real time and every
// run takes the same course.
#include "benchclock.h"

static Uint32 ticks = 0;

Uint32 benchClockNow()
{
    return ticks;
}

extern "C" Uint32 __wrap_SDL_GetTicks()
{
    return ticks++;
}

extern "C" void __wrap_SDL_Delay(Uint32 ms)
{
    ticks += ms;
}
