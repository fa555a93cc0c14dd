// ui.h -- every screen and everything that draws: the play screen with its
// playfield, item panel and side panel text, the way every text is drawn,
// the splash and title menu, the level intro with READY and GO!, the pause
// screen, the level-complete screen, game over with its name entry, and
// the high-score screen. A new screen goes here. What a press does to play
// or to the tables is done by rules/ and scores/; a screen itself sets only
// what the player chose on it (the difficulty, the name's letters, the way
// out in g_finished) and how long "GO!" shows. Drawing changes nothing but
// the combo banner's g_comboTick and the item panel's flash.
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

// itempanel.cpp -- the three slots in the side panel.

// Called per frame, by the level start, the random walk and the pause.
void drawItems();

// playscreen.cpp -- the whole play screen, put together.

// Draws the whole play screen (the score panel only when asked), unflipped.
// Called by playFrame, the level intro and showWalkStep.
void drawPlayScreen(bool withScorePanel);
// Called by the random walk after each step: 20 ms, the step shown as a
// frame of play, and one waiting event taken, of which only the volume
// buttons act.
void showWalkStep();

// levelintro.cpp -- the intro screen, READY and GO!.

// Called by startLevel after the bonus wheel is drawn: the three intro
// lines, then a wait for any press (volume buttons excepted).
void showLevelIntro();
// Called by startLevel after the grid fill: the first picture of play with
// READY, held one second. Sets "GO!" to its 40 frames.
void showReady();
// Called by startLevel once the clock has started: the play screen with GO!.
void showGo();

// levelcomplete.cpp -- the bonus, the won item and on to the next level.

// Called by gameLoop when a move has won the level.
void levelComplete();

// gameover.cpp -- the end of a game.

// Called by gameLoop when the clock ran out or the game was abandoned.
void gameOver();
// Called by the name entry: the name letters' cycle, blank, A..Z, blank.
char nextNameChar(char c);
char previousNameChar(char c);

// highscorescreen.cpp -- both tables side by side.

// Called by the title menu and by gameOver; returns on a press of START.
void drawHighScore();
