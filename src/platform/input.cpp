// input.cpp -- turning events into the console's button numbers, the
// event waits every screen shares, and the signals that close the window.
// The reads pass over what the game never acts on (the mouse, and what the
// target handles itself or finds meaningless: on the desktop the
// fullscreen keys and a pad's moves that change nothing), so none of it
// uses up a frame's turn.
#include "platform/platform.h"

#include <atomic>
#include <csignal>

// The keyboard keys that stand for the console's buttons; the target has
// the last word (the desktop's own keys, and the keys a player chose).
static int standardButtonForKey(SDLKey key)
{
    switch (key) {
    case SDLK_UP: return buttonUp;
    case SDLK_LEFT: return buttonLeft;
    case SDLK_DOWN: return buttonDown;
    case SDLK_RIGHT: return buttonRight;
    case SDLK_RETURN: return buttonStart;
    case SDLK_q: return buttonSelect;
    case SDLK_LEFTBRACKET: return buttonL;
    case SDLK_RIGHTBRACKET: return buttonR;
    case SDLK_s: return buttonA;
    case SDLK_d: return buttonB;
    case SDLK_x: return buttonX;
    case SDLK_e: return buttonY;
    default: return -1;
    }
}

int buttonForKey(SDLKey key)
{
    return targetButtonForKey(key, standardButtonForKey(key));
}

void getEvent()
{
    joystickInfo[0] = -1;
    joystickInfo[1] = -1;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        joystickInfo[0] = buttonForKey(event.key.keysym.sym);
        joystickInfo[1] = event.type == SDL_KEYDOWN ? 1 : 0;
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        joystickInfo[0] = event.jbutton.button;
        joystickInfo[1] = event.type == SDL_JOYBUTTONDOWN ? 1 : 0;
        break;
    default:
        break;
    }
}

// The media layer's own handlers for SIGTERM and SIGINT queue the window
// close from inside the signal handler: a signal that comes while the game
// reads an event finds the queue's lock taken and the game hangs for good.
// Its crash handler takes SIGQUIT and shuts the media layer down inside the
// handler, which hangs in the X library. The game's handler only notes the
// request; a beat on a thread of its own queues the close, which the
// event reads then act on. A close that finds the queue full is queued at a
// later tick, once the screens have read some of it. The note is an
// atomic: the handler writes it on whichever thread the signal lands and
// the beat reads it on its own. Its loads and stores take no lock on any
// target (on the handheld's ARMv5, plain loads and stores between
// barriers), so the handler may write it.
static std::atomic<bool> closeAsked{false};

static void noteClose(int)
{
    closeAsked.store(true);
}

static Uint32 queueAskedClose(Uint32 interval, void*)
{
    if (closeAsked.load()) {
        SDL_Event close = {};
        close.type = SDL_QUIT;
        if (SDL_PushEvent(&close) == 0)
            closeAsked.store(false);
    }
    return interval;
}

// A closed terminal (SIGHUP) and a quit from the keyboard (SIGQUIT) close
// the window as SIGTERM does; a closed standard output (SIGPIPE) is no
// reason to stop playing.
void catchTermination()
{
    const int closing[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};
    for (int sig : closing)
        std::signal(sig, noteClose);
    std::signal(SIGPIPE, SIG_IGN);
    startBeat(20, queueAskedClose);
}

// The mouse plays no part; the media layer drops its events as they come.
void ignoreMouse()
{
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_IGNORE);
    SDL_EventState(SDL_MOUSEBUTTONUP, SDL_IGNORE);
}

static bool isMouse(const SDL_Event& e)
{
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
           e.type == SDL_MOUSEBUTTONUP;
}

// True for an event the game reads; closing the window leaves at once.
static bool worthReading()
{
    if (event.type == SDL_QUIT)
        leaveProgram();
    if (isMouse(event))
        return false;
    return readTargetEvent(event);
}

int pollEvent()
{
    while (SDL_PollEvent(&event)) {
        if (worthReading())
            return 1;
    }
    idleWithoutEvent();
    return 0;
}

// A wait that fails leaves no event: the last one must not be handled twice.
void waitEvent()
{
    do {
        if (!SDL_WaitEvent(&event)) {
            event.type = SDL_NOEVENT;
            return;
        }
    } while (!worthReading());
}

int waitForPress()
{
    for (;;) {
        waitEvent();
        getEvent();
        if (joystickInfo[1] == 1)
            return joystickInfo[0];
    }
}
