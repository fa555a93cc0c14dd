// flow.h -- the top of the game: the course of the program from start-up
// to leaving, the start of a level, and one level played frame by frame.
// Called by main and by the tests; nothing below calls up into it.
#pragma once

#include "state/globals.h"

// program.cpp -- the course of the program from start-up to leaving.

// Called by main first: media layer, high scores, music, pictures, splash.
void startUp();
// Called by main after start-up: title menu and games until the player
// leaves from the menu (g_finished stateLeaving).
void runTitleAndGames();
// Called by runTitleAndGames before the first level of every game.
void startGame();

// levelstart.cpp -- the start of a level.

// Called by runTitleAndGames before every level's gameLoop: sets the level
// up, shows its intro and READY, starts its clock.
void startLevel();

// frameloop.cpp -- one level played frame by frame.

// How a frame of play ended.
enum FrameEnd { frameGoesOn, frameQuit, frameWon, frameLost };

// Called by runTitleAndGames after startLevel: plays the level to its end,
// then shows the level-complete or the game-over screen.
void gameLoop();
// Called by gameLoop: one frame of at least 30 ms, and how it ended.
FrameEnd playFrame();
// Called once per frame by playFrame: slides the view 4 pixels on.
void stepMoveAnimation();
// Called once per frame by playFrame: takes at most one event and acts.
void getInput();
