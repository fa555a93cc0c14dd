// text.h -- lettering for the pictures, rendered with SDL_ttf from Vera.ttf.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

// Called once by makeAllPictures before any picture is drawn; false when the
// font cannot be opened.
bool openLettering(const std::string& fontPath);
void closeLettering();

int textWidth(int points, const std::string& text);
// Draws text (UTF-8) with its top-left corner at (x, y), anti-aliased.
void drawText(Canvas& c, int points, int x, int y, const std::string& text, Rgb col);
// Hard-edged lettering for small sprites: each pixel is ink or untouched.
void drawCrispText(Canvas& c, int points, int x, int y, const std::string& text, Rgb col);
// The same with a one-pixel drop shadow down and to the right, as our light falls.
void drawShadowText(Canvas& c, int points, int x, int y, const std::string& text, Rgb col,
                    Rgb shadow);
void drawCentredText(Canvas& c, int points, int cx, int y, const std::string& text, Rgb col);
// Breaks text into lines no wider than width and draws them lineHeight apart;
// returns the y below the last line.
int drawWrapped(Canvas& c, int points, int x, int y, int width, int lineHeight,
                const std::string& text, Rgb col);
