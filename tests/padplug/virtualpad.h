// virtualpad.h -- a gamepad made up inside SDL 2, under sdl12-compat: SDL 2
// calls it a game controller of the common layout (south, east, west,
// north, back, guide, start, the stick clicks, the shoulders, the d-pad),
// so it goes through the same controller database and the same events as
// a pad on a USB port. Plain C++ without SDL 1.2's headers, which clash
// with SDL 2's.
#pragma once

// Starts SDL 2's joystick subsystem (of the libSDL2 sdl12-compat loaded)
// and plugs a new pad in; false where SDL 2 cannot be reached.
bool plugPad();
// Presses (true) or releases one of its buttons, in SDL 2's numbering.
void setPadButton(int button, bool down);
// Unplugs it.
void unplugPad();
