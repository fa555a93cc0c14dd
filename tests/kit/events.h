// events.h -- the player's events as the console and the keyboard deliver
// them, made up and pushed into SDL's queue before the code that reads them
// runs: the unit tests, the soak's made-up player, the bench programs'
// scripted games, the gamepad plug test and the screenshot tool.
#pragma once

#include <SDL.h>

// A joystick button of the console (pad 0), or a key, going down or up;
// an event of another type (the mouse, the window), with nothing else set.
SDL_Event buttonEvent(int button, bool down);
SDL_Event keyEvent(SDLKey key, bool down);
SDL_Event otherEvent(Uint8 type);

// The keyboard key every target reads for a console button (input.cpp);
// SDLK_UNKNOWN for the volume buttons, which have none.
SDLKey keyFor(int button);

void pushButton(int button, bool down);
void pressButton(int button);  // a press followed by its release
void pushKey(SDLKey key, bool down);
void pressKey(SDLKey key);

// Takes every waiting event off the queue, through the game's own read.
void flushEvents();
// The number of events waiting in the queue, left untouched.
int pendingEvents();
