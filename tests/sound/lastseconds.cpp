// lastseconds.cpp -- a test build of the game in which every level's play
// begins with sixteen seconds on the clock: five at the normal tempo, then
// the last eleven, where the music runs half as fast again. The sound
// server test plays it to hear that tempo without waiting out a whole
// level. Linked with -Wl,--wrap on startLevel; the game's own binary is
// built without this file and is untouched by it.
#include "state/globals.h"

// The clock when play begins, in ms.
static const int clockAtPlay = 16000;

extern "C" void __real__Z10startLevelv();

// startLevel starts the clock as play begins; moving its start tick back
// leaves the level with clockAtPlay to go, as if the rest had been played.
extern "C" void __wrap__Z10startLevelv()
{
    __real__Z10startLevelv();
    g_startTime -= (Uint32)(g_time - clockAtPlay);
}
