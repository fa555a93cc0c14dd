// events.cpp -- the player's events; see events.h.
#include "kit/events.h"

SDL_Event buttonEvent(int button, bool down)
{
    SDL_Event e = {};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.type = e.type;
    e.jbutton.which = 0;
    e.jbutton.button = (Uint8)button;
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event keyEvent(SDLKey key, bool down)
{
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event otherEvent(Uint8 type)
{
    SDL_Event e = {};
    e.type = type;
    return e;
}

static void push(SDL_Event e)
{
    SDL_PushEvent(&e);
}

void pushButton(int button, bool down)
{
    push(buttonEvent(button, down));
}

void pushKey(SDLKey key, bool down)
{
    push(keyEvent(key, down));
}

void pressButton(int button)
{
    push(buttonEvent(button, true));
    push(buttonEvent(button, false));
}

void pressKey(SDLKey key)
{
    push(keyEvent(key, true));
    push(keyEvent(key, false));
}

void flushEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

int pendingEvents()
{
    SDL_Event waiting[256];
    return SDL_PeepEvents(waiting, 256, SDL_PEEKEVENT, SDL_ALLEVENTS);
}
