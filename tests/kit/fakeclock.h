// fakeclock.h -- the tick counter that the unit tests, the soak, the bench
// programs and the screenshot tool control; the wraps live in
// fakeclock.cpp. Linked through the kit's ctfakeclock
// (tests/kit/CMakeLists.txt), which wraps SDL_GetTicks and SDL_Delay, so
// the game's own calls land here and nothing waits for real time:
// - every read of the tick counter returns the fake time and then moves it
//   on by the step (1 ms unless a test sets another). Busy loops that wait
//   for the ticks (the splash's 3 s, the READY second, the 30 ms frame wait)
//   therefore always end, after a fixed number of reads, whatever the
//   machine's speed, and every scripted run takes the same course;
// - SDL_Delay(ms) moves the fake time on by ms and returns at once.
// A step of 0 freezes the clock for exact checks of one call; never run a
// busy loop with it.
// The media layer's own timer thread keeps real time: only the game's
// calls are wrapped.
#pragma once

#include <SDL.h>

#include <functional>

void fakeClockSet(Uint32 ms);
Uint32 fakeClockNow();
void fakeClockSetStep(Uint32 msPerRead);

// Calls `hook` (with the ms asked for) from every wrapped SDL_Delay, after
// the fake time has moved on: the screens that wait a moment between their
// passes (the name entry, the random walk) can then be looked at, and fed
// their next event, between two passes. An empty hook (the default)
// calls nothing.
void fakeClockOnDelay(std::function<void(Uint32)> hook);
