// rules.h -- the rules of play: level set-up, the level clock, moves and
// colour weights, the items, and what a won level does. Nothing here
// draws but the random walk, whose every step shows through the play
// screen's showWalkStep.
#pragma once

#include "state/globals.h"

// levelsetup.cpp -- dealing the items, the level's numbers, the grid.

// Called by startLevel: shuffles g_items from its current order.
void randomizeItems();
// Called by startLevel after the intro's press: fills g_grid at random.
void randomizeGrid();
// Called by startLevel: the level's time, goal, player, marker and the
// leftovers of the last level's items.
void setLevelValues();

// clock.cpp -- the level clock, its holds, the music tempo it sets, and
// the clock after a pause.

// Called once per frame by playFrame, before the items.
void updateTime();
// Called by the pause screen when it ends, with the tick it began at: the
// clock and a clock hold lose nothing to the pause.
void correctClockForPause(Uint32 pauseStart);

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

// wonlevel.cpp -- the bonus, the won item and on to the next level.

// The points a won level brings with timeLeft ms on the clock.
int levelBonus(int timeLeft);
// Called by the level-complete screen first: the level is over, the music
// back to its own tempo, the bonus added to g_score, and an item still in
// use spent. Returns the bonus.
int closeWonLevel();
// Called by the level-complete screen for each press until it answers
// true: Y, A or B put the won item of kind wonKind into their slot, SELECT
// declines it; any other button chooses nothing.
bool chooseWithButton(int button, int wonKind);
// Called by the level-complete screen last, on START: the next level's number.
void goToNextLevel();
