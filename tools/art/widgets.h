// widgets.h -- pieces that several screens are built from: backdrops, cards,
// banners and the little button and key pictures of the hints.
#pragma once

#include <string>

#include "canvas.h"

// A dark backdrop, night at the top to dusk at the bottom, with faint tiles.
void darkBackdrop(Canvas& c);
// A light card lit from the top left, with a soft shadow below and right.
void paperCard(Canvas& c, int x, int y, int w, int h);
// A dark strip across the screen with a gold rule along its lower edge.
void banner(Canvas& c, int y, int h);
// A round console button with its letter (e.g. "X"); (x, y) is the top left
// of its 15 x 15 box. Wide labels ("START") make a pill instead.
int drawButtonChip(Canvas& c, int x, int y, const std::string& label);
// A keyboard key cap with its legend, at least minWidth wide; returns its width.
int drawKeyCap(Canvas& c, int x, int y, const std::string& legend, int minWidth = 14);
// A play square in small, bevelled like the real ones; colour -1 is grey.
void drawMiniSquare(Canvas& c, int x, int y, int size, int colour);
