// pngwrite.h -- saving a canvas as the game loads it: 8-bit RGB, no alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

// Writes c to path; clear pixels become pure magenta and any other colour that
// the 16-bit screen would round to magenta is nudged off it. False on failure.
bool writePng(const Canvas& c, const std::string& path);
// Writes w x h pixels of red, green, blue and alpha bytes to path, as the
// desktop's icon themes want them. False on failure.
bool writePngWithAlpha(int w, int h, std::vector<std::uint8_t> rgba, const std::string& path);
