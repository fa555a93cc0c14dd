// ui.h -- the side panel's text and the way every text is drawn, the
// splash and title menu, and the pause screen.
#pragma once

#include "core/globals.h"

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
