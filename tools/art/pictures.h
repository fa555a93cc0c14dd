// pictures.h -- one drawing function per picture file of the game, and the
// list that makeart and the art test walk through.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

// The small pieces (sprites.cpp, items.cpp, player.cpp).
Canvas drawSquares();
Canvas drawItemIcons();
Canvas drawItemTexts();
Canvas drawPlayerSheet();
Canvas drawSnowflake();
Canvas drawCross();
Canvas drawInUse();
Canvas drawCombo();
Canvas drawMeter();
Canvas drawSelector();
Canvas drawDifficultyMarker();

// The full-screen pictures (panel.cpp, screens.cpp, help.cpp).
Canvas drawPlayBackground();
Canvas drawLevelStart();
Canvas drawLevelComplete();
Canvas drawGameOver();
Canvas drawTitle();
Canvas drawStudioSplash();
Canvas drawHelpControls();
Canvas drawHelpWheel();
Canvas drawHelpItems();

// Pieces the screens borrow from each other (wheel.cpp).
// A colour wheel centred on (cx, cy) with sector c pointing at 60 c degrees
// clockwise from straight up; each colour's shape mark sits markAt radii out
// from the hub (0 leaves the marks off).
void drawColourWheel(Canvas& c, double cx, double cy, double radius, double markAt);
// Cuts colour k's mark into a surface of colour base, top-left corner at (x, y).
void engraveMark(Canvas& c, int x, int y, int colour, Rgb base);
// The small shape that tells colour k apart without its hue, centred on (cx, cy).
void drawColourMark(Canvas& c, int cx, int cy, int colour);
// A 22 x 22 recess that an item icon drops into at (x, y).
void drawIconSocket(Canvas& c, int x, int y);

struct PictureFile {
    const char* name;
    Canvas (*draw)();
};
// All twenty pictures in the order the game loads them.
const std::vector<PictureFile>& pictureFiles();

// Draws every picture into outDir with the lettering of fontPath; returns the
// number of files that could not be written, or -1 when the font is missing.
int makeAllPictures(const std::string& outDir, const std::string& fontPath);
