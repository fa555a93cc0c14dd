// gamepad.cpp -- a desktop gamepad read as the console's own controls: its
// buttons, its d-pad and its left stick become the console's joystick
// button events, so every screen reads a pad as it reads the console.
// Called by the desktop's event reads (events.cpp) on every pad event;
// initScreen chooses the layout.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>

// How the media layer numbers a pad's buttons: the console's own numbers;
// SDL 2's controller order (sdl12-compat with its game-controller support:
// south, east, west, north, back, guide, start, the stick clicks, the
// shoulders, then the d-pad up, down, left, right); the order of a common
// pad read raw by classic SDL (south, east, west, north, the shoulders,
// back, start; the d-pad a hat).
static PadLayout layout = padConsole;

void usePadLayout(PadLayout chosen)
{
    layout = chosen;
}

// A pad is read in the order its library numbers it: SDL 2's controller
// order through sdl12-compat's game-controller support, the common raw
// order otherwise.
void choosePadLayout()
{
    if (!joystick)
        return;
    const char* controllers = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    bool controllerOrder = onSdl12Compat() && controllers && std::strcmp(controllers, "1") == 0;
    usePadLayout(controllerOrder ? padController : padCommon);
}

// The console's button for a pad button, or -1 for a button that means
// nothing here (guide, stick clicks and the rest: none of them quits).
static int consoleButton(int padButton)
{
    static const int controllerOrder[11] = {buttonX, buttonB, buttonY, buttonA, buttonSelect, -1,
                                            buttonStart, -1, -1, buttonL, buttonR};
    static const int commonOrder[8] = {buttonX, buttonB,      buttonY,    buttonA,
                                       buttonL, buttonR,      buttonSelect, buttonStart};
    switch (layout) {
    case padController: return padButton < 11 ? controllerOrder[padButton] : -1;
    case padCommon: return padButton < 8 ? commonOrder[padButton] : -1;
    default: return padButton;
    }
}

// The console's stick numbers a direction clockwise from up in steps of
// the eight ways, up 0 and left 2; -1 is the stick at rest.
static int hatDirection(Uint8 hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_LEFTUP: return 1;
    case SDL_HAT_LEFT: return 2;
    case SDL_HAT_LEFTDOWN: return 3;
    case SDL_HAT_DOWN: return 4;
    case SDL_HAT_RIGHTDOWN: return 5;
    case SDL_HAT_RIGHT: return 6;
    case SDL_HAT_RIGHTUP: return 7;
    default: return -1;
    }
}

// A push past half way turns; the stick is at rest again only once back
// inside a quarter, so a stick held near the line does not repeat.
static const int pushed = 16384;
static const int atRest = 8192;

static int stickX = 0, stickY = 0;

static int stickDirection(int held)
{
    int across = stickX < 0 ? -stickX : stickX;
    int down = stickY < 0 ? -stickY : stickY;
    int reach = across > down ? across : down;
    if (reach < atRest || (reach < pushed && held < 0))
        return -1;
    if (reach < pushed)
        return held;
    if (across >= down)
        return stickX < 0 ? buttonLeft : buttonRight;
    return stickY < 0 ? buttonUp : buttonDown;
}

// The direction each of the d-pad hat, the d-pad's buttons and the stick
// holds now.
static int hatHeld = -1, dpadHeld = -1, stickHeld = -1;

// The d-pad's buttons held, as the hat's bits: in SDL 2's controller order
// the d-pad comes as four buttons, 11-14.
static Uint8 dpadWays = SDL_HAT_CENTERED;
static const int firstDpadButton = 11;

static void becomeButton(SDL_Event& e, int button, bool down)
{
    Uint8 which = e.jbutton.which;
    e = SDL_Event{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = which;
    e.jbutton.button = (Uint8)button;
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
}

// A change of direction is a press of the new one; coming to rest is the
// release of the old. False when nothing changed.
static bool turnTo(SDL_Event& e, int& held, int now)
{
    if (now == held)
        return false;
    if (now < 0)
        becomeButton(e, held, false);
    else
        becomeButton(e, now, true);
    held = now;
    return true;
}

static bool isDpadButton(int padButton)
{
    return layout == padController && padButton >= firstDpadButton && padButton < firstDpadButton + 4;
}

// The d-pad's buttons read together, as a hat: two held at once are its
// diagonal, which does what the console stick's diagonal does, not a
// straight turn to whichever came last.
static bool readDpadButton(SDL_Event& e)
{
    static const Uint8 ways[4] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT, SDL_HAT_RIGHT};
    Uint8 way = ways[e.jbutton.button - firstDpadButton];
    dpadWays = e.type == SDL_JOYBUTTONDOWN ? dpadWays | way : dpadWays & ~way;
    return turnTo(e, dpadHeld, hatDirection(dpadWays));
}

bool readPadEvent(SDL_Event& e)
{
    switch (e.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        if (isDpadButton(e.jbutton.button))
            return readDpadButton(e);
        int button = consoleButton(e.jbutton.button);
        if (button < 0)
            return false;
        e.jbutton.button = (Uint8)button;
        return true;
    }
    case SDL_JOYHATMOTION:
        return e.jhat.hat == 0 && turnTo(e, hatHeld, hatDirection(e.jhat.value));
    case SDL_JOYAXISMOTION:
        if (e.jaxis.axis > 1)
            return false;
        (e.jaxis.axis == 0 ? stickX : stickY) = e.jaxis.value;
        return turnTo(e, stickHeld, stickDirection(stickHeld));
    default:
        return true;
    }
}

void forgetPadState()
{
    stickX = stickY = 0;
    dpadWays = SDL_HAT_CENTERED;
    hatHeld = dpadHeld = stickHeld = -1;
}
