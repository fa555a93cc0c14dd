// rules.h -- the rules of play: level set-up and intro, the level clock,
// moves and colour weights, the items and their panel, and the
// level-complete screen.
#pragma once

#include "state/globals.h"

// levelsetup.cpp -- dealing the items, the level's numbers, the grid.

// Called by runTitleAndGames before every level's gameLoop: sets the level
// up, shows its intro and READY, starts its clock.
void startLevel();
// Called by startLevel: shuffles g_items from its current order.
void randomizeItems();
// Called by startLevel after the intro's press: fills g_grid at random.
void randomizeGrid();
// Called by startLevel: the level's time, goal, player, marker and the
// leftovers of the last level's items.
void setLevelValues();

// levelintro.cpp -- the intro screen, READY and GO!.

// Called by startLevel after the bonus wheel is drawn: the three intro
// lines, then a wait for any press (volume buttons excepted).
void showLevelIntro();
// Called by startLevel after the grid fill: the first picture of play with
// READY, held one second.
void showReady();
// Called by startLevel once the clock has started: the play screen with GO!.
void showGo();

// clock.cpp -- the level clock, its holds, and the music tempo it sets.

// Called once per frame by playFrame, before the items.
void updateTime();

// moves.cpp -- a move, the combo, and the colour weights.

// Called by getInput with 1 and by the long jump with 2.
void jump(int n);
// Called by jump only: shifts the weights for a landing on colour; 1 when
// some colour's weight has passed the goal.
int addColour(int colour);

// items.cpp -- firing the items and running their effects.

// Called by getInput for a press of button 15, 12 or 13.
void useItem(int button);
// Called once per frame by playFrame, after the clock, before drawing.
void updateItems();
// The slot that button 15 (Y), 12 (A) or 13 (B) stands for: 0, 1 or 2.
int slotForButton(int button);

// itempanel.cpp -- the three slots in the side panel.

// Called per frame, by the level start, the random walk and the pause.
void drawItems();

// levelcomplete.cpp -- the bonus, the won item and on to the next level.

// Called by gameLoop when a move has won the level.
void levelComplete();
// The points a won level brings with timeLeft ms on the clock.
int levelBonus(int timeLeft);
