// port.h -- the handheld port: the game on today's retro Linux handhelds,
// started by PortMaster's launcher on the device's own SDL 2 (KMSDRM, no
// window manager) through the sdl12-compat the port ships. This folder
// provides, for target.h and files.h:
//   screen.cpp  the picture at the largest whole-number scale of 320x240
//               that fits the device's screen, through sdl12-compat's own
//               scaling, sharp, shown as drawn; no window of the
//               desktop's kind;
//   port.cpp    sdl12-compat's settings (sharp pixels, the device's pad as
//               SDL 2's game controller), a start without sound, the pad's
//               events, the console's words in the prompts, no letters
//               typed, no pause for a look away, no options beyond --help
//               and --version.
// From the desktop's folder the port's build takes, as they are: beats.cpp
// (the beats on threads of their own), waits.cpp (waits that sleep),
// gamepad.cpp (a pad read as the console's controls), keptfiles.cpp
// (kept files in the working folder, which the launcher makes in the
// port's conf/ folder) and undercompat.cpp (the SDL 2 beneath
// sdl12-compat).
#pragma once

// screen.cpp

// The largest whole scale of 320x240 that fits a screen of that size,
// the whole screen being the game's; 1 for a small or unknown screen.
int screenScale(int screenWidth, int screenHeight);
