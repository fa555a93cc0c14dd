// referenceframe.h -- the play frame's library calls with no game around
// them: the yardstick of the game's own play frame.
#pragma once

// Loads the pictures and fonts the play frame draws from, as the game
// loads them, from the current directory. SDL_ttf and the 320 x 240
// screen must already be up.
void referenceOpen();
void referenceClose();
// The play frame of setPlayFrameState (benchgame.h): the same copies from
// the same pictures with the same rectangles, the same texts rendered and
// freed, the flip, in the same order; fixed strings, fixed places.
void referenceFrame();
