// events.cpp -- the desktop's keys and events beyond the console's: Escape
// as SELECT, Enter of the keypad as START, the keys the settings file gave
// the buttons, the volume and mute keys, the fullscreen keys, the window
// uncovered, a pad plugged in or pulled out, a pad's events read as the
// console's buttons, and which of keyboard and pad the player pressed
// last, and the player looking away; a volume or mute key also brings
// up the volume bar (volumebar.cpp), whose wake-ups end here. Called by
// the shared event reads (input.cpp) through target.h.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

// A desktop keyboard's Escape does what SELECT does, where it does
// anything; - and = (and the keypad's - and +) are the volume buttons.
static int desktopKeyButton(SDLKey key)
{
    switch (key) {
    case SDLK_ESCAPE: return buttonSelect;
    case SDLK_KP_ENTER: return buttonStart;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return buttonVolumeDown;
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return buttonVolumeUp;
    default: return -1;
    }
}

// A key the settings file gave a button plays it, and the keys that played
// that button before no longer do.
int targetButtonForKey(SDLKey key, int standard)
{
    return keyboardButton(key, standard >= 0 ? standard : desktopKeyButton(key));
}

// F11, or Enter with Alt held, toggles fullscreen on every screen; Alt
// alone is only half of that and turns no page. m mutes and unmutes the
// music.
static bool isWindowKey(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP)
        return false;
    SDLKey key = e.key.keysym.sym;
    bool altEnter = key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
    if (e.type == SDL_KEYDOWN && (key == SDLK_F11 || altEnter))
        toggleFullscreen();
    if (e.type == SDL_KEYDOWN && key == SDLK_m) {
        toggleMute();
        noteVolumeKey();
    }
    return key == SDLK_F11 || altEnter || key == SDLK_LALT || key == SDLK_RALT || key == SDLK_m;
}

// The window lost the player's eye (focus, or minimised) and has not got
// it back.
static bool lookedAway = false;

static void noteFocus(const SDL_Event& e)
{
    if (e.type != SDL_ACTIVEEVENT || !(e.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)))
        return;
    lookedAway = e.active.gain == 0 && focusPauseAsked();
}

bool playerLookedAway()
{
    return lookedAway;
}

// The device of the last press: the keyboard until a pad is pressed.
static bool keyboardPressedLast = true;

bool keyboardInUse()
{
    return keyboardPressedLast;
}

bool readTargetEvent(SDL_Event& e)
{
    if (readPadsChange(e)) {
        // With the pad pulled out, the keys are what the player has.
        if (!joystick)
            keyboardPressedLast = true;
        return false;
    }
    if (e.type == SDL_VIDEOEXPOSE) {
        showScreenAgain();
        return false;
    }
    if (e.type == SDL_ACTIVEEVENT) {
        noteFocus(e);
        return false;
    }
    if (e.type == volumeBarEvent) {
        showScreenAgain();
        return false;
    }
    if (e.type == SDL_KEYDOWN) {
        keyboardPressedLast = true;
        int button = buttonForKey(e.key.keysym.sym);
        if (button == buttonVolumeUp || button == buttonVolumeDown)
            noteVolumeKey();
    }
    if (isWindowKey(e))
        return false;
    bool fromPad = e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYHATMOTION ||
                   e.type == SDL_JOYAXISMOTION;
    if (!readPadEvent(e))
        return false;
    if (fromPad)
        keyboardPressedLast = false;
    return true;
}
