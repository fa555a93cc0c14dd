// benchclock.h -- the bench programs' own tick counter; see benchclock.cpp.
#pragma once

#include <SDL.h>

Uint32 benchClockNow();
