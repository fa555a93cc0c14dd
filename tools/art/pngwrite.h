// pngwrite.h -- saving a canvas as the game loads it: 8-bit RGB, no alpha.
#pragma once

#include <string>

#include "canvas.h"

// Writes c to path; clear pixels become pure magenta and any other colour that
// the 16-bit screen would round to magenta is nudged off it. False on failure.
bool writePng(const Canvas& c, const std::string& path);
