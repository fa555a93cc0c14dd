// events.cpp -- the player's events; see events.h.
#include "kit/events.h"

#include "state/globals.h"

// Builds SDL events for buttons and keys and puts them in SDL's own queue, where the code that
// reads events finds them like a player's. The builders start from a zeroed event and fill in the
// fields for its kind, and the push functions queue it. pressButton and pressKey queue a press
// followed by its release.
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

SDLKey keyFor(int button)
{
    switch (button) {
    case buttonUp: return SDLK_UP;
    case buttonLeft: return SDLK_LEFT;
    case buttonDown: return SDLK_DOWN;
    case buttonRight: return SDLK_RIGHT;
    case buttonStart: return SDLK_RETURN;
    case buttonSelect: return SDLK_q;
    case buttonL: return SDLK_LEFTBRACKET;
    case buttonR: return SDLK_RIGHTBRACKET;
    case buttonA: return SDLK_s;
    case buttonB: return SDLK_d;
    case buttonX: return SDLK_x;
    case buttonY: return SDLK_e;
    default: return SDLK_UNKNOWN;
    }
}

static void push(SDL_Event e)
{
    // SDL copies the event into its queue, so the address of this local one is enough.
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
    // Peeking takes nothing out of the queue; the count stops at 256, the room in the array.
    return SDL_PeepEvents(waiting, 256, SDL_PEEKEVENT, SDL_ALLEVENTS);
}
