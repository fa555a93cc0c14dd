// waits.cpp -- the desktop's waits of the frame loop and of the screens
// that poll: they sleep and leave the processor to others. Called by
// playFrame (the frame's end) and by the splash, the title menu and the
// READY second (a pass with no event waiting).
#include "platform/platform.h"

// The last milliseconds of a frame are counted out, not slept: a sleep may
// end a little late.
static const Uint32 spunAtEnd = 2;
// A resting screen looks for a new event this often.
static const Uint32 nap = 5;

void waitFrameEnd(Uint32 frameStart, Uint32 frameLength)
{
    for (;;) {
        Uint32 spent = SDL_GetTicks() - frameStart;
        if (spent >= frameLength)
            return;
        if (frameLength - spent > spunAtEnd)
            SDL_Delay(frameLength - spent - spunAtEnd);
    }
}

void restUntilEvent(Uint32 atMost)
{
    Uint32 start = SDL_GetTicks();
    SDL_Event waiting;
    for (Uint32 spent; (spent = SDL_GetTicks() - start) < atMost;) {
        SDL_Delay(atMost - spent < nap ? atMost - spent : nap);
        SDL_PumpEvents();
        if (SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0)
            return;
    }
}

// The game owns the desktop's thread: nothing to give way to.
void idleWithoutEvent()
{
}
