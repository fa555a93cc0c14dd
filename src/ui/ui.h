// ui.h -- the screens: the play screen with its playfield and side panel
// text, the way every text is drawn, the splash and title menu, and the
// pause screen.
#pragma once

#include "state/globals.h"

#include <sstream>

// hudtext.cpp -- drawing text, and the panel's seconds, level and score.

// Every text of the game is drawn through these: the stream's contents
// are rendered into a new surface, copied whole with its top-left corner
// at (x, y), the stream emptied and the surface freed at once.
void drawSolidText(std::stringstream& text, TTF_Font* font, int x, int y, SDL_Color colour);
void drawShadedText(std::stringstream& text, TTF_Font* font, int x, int y, SDL_Color colour,
                    SDL_Color box);
// Called per frame after the item panel: the seconds left and the level.
void drawLevelText();
// Called per frame last of all: "GO!" or the score panel.
void drawScoreText();
// Called per frame after the player: restores the side panel's backdrop.
void drawMenuImage();

// titlemenu.cpp -- the splash and the title menu with its help pages.

// Called by startUp: the studio's picture for three seconds.
void displaySplash();
// Called by runTitleAndGames each time no game is in progress; returns to
// start a game, or with g_finished stateLeaving to leave.
void loadMenu();

// pause.cpp -- the pause screen.

// Called by getInput on START: returns when the player resumes, or has
// abandoned the game with L+R (g_finished stateTitleMenu).
void pauseGame();

// playfield.cpp -- the grid, the player, the wheel marker and the meter.

// Called per frame: the grid area's backdrop.
void drawBackground();
// Called per frame with g_offX, g_offY: of the 19 x 19 squares around the
// player, those that show in the grid area.
void drawGrid(int offX, int offY);
// Called by drawGrid only, for squares inside the grid.
void drawSquare(int column, int row, int x, int y);
// Called per frame: the player and the combo banner; lowers g_comboTick.
void drawPlayer();
// Called per frame: the wheel marker and the meter.
void drawSnowflake();
// Called by the level intro and the pause screen: the bonus wheel picture.
void drawColourWheel();

// playscreen.cpp -- the whole play screen, put together.

// Draws the whole play screen (the score panel only when asked), unflipped.
// Called by playFrame, the level intro and showWalkStep.
void drawPlayScreen(bool withScorePanel);
// Called by the random walk after each step: 20 ms, the step shown as a
// frame of play, and one waiting event taken, of which only the volume
// buttons act.
void showWalkStep();
