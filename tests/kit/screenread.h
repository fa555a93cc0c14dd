// screenread.h -- the game's screen read back: a pixel, a colour in the
// screen's format, a count, the whole screen as 8-bit RGB. Read by the
// unit tests and the screenshot tool; built on the game library's
// `screen` (ctkitscreen in tests/kit/CMakeLists.txt).
#pragma once

#include <SDL.h>

#include <vector>

// The pixel at (x, y) of any 16-bit surface, and of the screen.
Uint16 surfacePixel(SDL_Surface* surface, int x, int y);
Uint16 pixelAt(int x, int y);
// A colour in the screen's own format.
Uint16 screenColour(int r, int g, int b);
// How many pixels of the screen's rectangle hold `colour` (screen format).
int countPixels(Uint16 colour, int x, int y, int w, int h);
// The whole screen, row after row, three bytes (red, green, blue) a pixel.
std::vector<Uint8> screenRgb();
