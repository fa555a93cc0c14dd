// clock.cpp -- the level clock, its holds, the music tempo it sets, and
// the clock put right after a pause. Called by playFrame and by the pause
// screen.
#include "platform/platform.h"
#include "rules/rules.h"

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

// The pause is not played time, nor does it use up a clock hold's
// allowance. An item counts its allowance from its own start, already
// taken when its hold is only asked for (1), so that allowance grows too,
// or a pause in that frame would use the hold up. A hold whose release is
// already asked for (3) still ends by counting from its start, so its
// start moves too, or the pause would be given back to the player twice.
void correctClockForPause(Uint32 pauseStart)
{
    Uint32 paused = SDL_GetTicks() - pauseStart;
    g_startTime += paused;
    if (g_paused == 1 || g_paused == 2)
        g_stopClockMaxTime += (int)paused;
    if (g_paused == 2 || g_paused == 3)
        g_pauseTime += paused;
}
