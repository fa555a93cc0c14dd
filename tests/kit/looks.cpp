// looks.cpp -- a look at the screen while the game waits for the player;
// see looks.h. The game's event reads are wrapped at link time, and a
// "look" event (a user event, which every screen ignores) runs the look
// when the game takes it: the screen then shows what the player sees.
#include "kit/looks.h"

#include <SDL.h>

#include <utility>

static std::function<void()> lookHook;
static int waitsToFail = 0;

void failNextWaits(int count)
{
    waitsToFail = count;
}

void onLook(std::function<void()> look)
{
    lookHook = std::move(look);
}

void pushLook()
{
    SDL_Event e = {};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

// A look event is looked at once: marked as it is, since in the browser
// the event wait is itself a loop of polls, and both reads pass here.
static const int looked = 1;

static int lookIfAsked(int got, SDL_Event* e)
{
    if (got && e && e->type == SDL_USEREVENT && e->user.code != looked && lookHook) {
        e->user.code = looked;
        lookHook();
    }
    return got;
}

extern "C" int __real_SDL_PollEvent(SDL_Event* e);
extern "C" int __real_SDL_WaitEvent(SDL_Event* e);

extern "C" int __wrap_SDL_PollEvent(SDL_Event* e)
{
    return lookIfAsked(__real_SDL_PollEvent(e), e);
}

extern "C" int __wrap_SDL_WaitEvent(SDL_Event* e)
{
    if (waitsToFail > 0) {
        waitsToFail--;
        return 0;
    }
    return lookIfAsked(__real_SDL_WaitEvent(e), e);
}
