// events.cpp -- the desktop's keys and events beyond the console's: Escape
// as SELECT, the fullscreen keys, the window uncovered, and a pad's events
// read as the console's buttons. Called by the shared event reads
// (input.cpp) through target.h.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

// A desktop keyboard's Escape does what SELECT does, where it does anything.
int targetButtonForKey(SDLKey key)
{
    return key == SDLK_ESCAPE ? buttonSelect : -1;
}

// F11, or Enter with Alt held, toggles fullscreen on every screen; Alt
// alone is only half of that and turns no page.
static bool isWindowKey(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP)
        return false;
    SDLKey key = e.key.keysym.sym;
    bool altEnter = key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
    if (e.type == SDL_KEYDOWN && (key == SDLK_F11 || altEnter))
        toggleFullscreen();
    return key == SDLK_F11 || altEnter || key == SDLK_LALT || key == SDLK_RALT;
}

bool readTargetEvent(SDL_Event& e)
{
    if (e.type == SDL_VIDEOEXPOSE) {
        showScreenAgain();
        return false;
    }
    return !isWindowKey(e) && readPadEvent(e);
}
