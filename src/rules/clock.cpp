// clock.cpp -- the level clock, its holds, and the music tempo it sets.
#include "platform/platform.h"

// The clock is worked out from the tick counter and a start tick, so a
// hold only has to move the start tick when it ends.
static void advanceClock()
{
    switch (g_paused) {
    case 0:
        g_timeLeft = g_time - (int)(SDL_GetTicks() - g_startTime);
        break;
    case 1:
        g_pauseTime = SDL_GetTicks();
        g_paused = 2;
        break;
    case 3:
        // The held span is not played time; the next update counts from here.
        g_startTime += SDL_GetTicks() - g_pauseTime;
        g_paused = 0;
        break;
    default:
        break;
    }
}

// The music runs half as fast again in the last eleven seconds.
static void setTempoForTimeLeft()
{
    if (g_timeLeft > 10999)
        setMusicTempo(g_normTempo);
    else
        setMusicTempo((int)(g_normTempo * 1.5));
}

void updateTime()
{
    advanceClock();
    setTempoForTimeLeft();
}
