// levelstart.cpp -- the start of every level: its set-up, the intro with
// the bonus wheel, the grid dealt at the intro's press, READY, the clock
// started and GO!. Called by runTitleAndGames before every level's gameLoop.
#include "flow/flow.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "ui/ui.h"

void startLevel()
{
    randomizeItems();
    drawColourWheel();
    setLevelValues();
    showLevelIntro();
    // The grid is dealt only now, from a generator seeded at the press.
    randomizeGrid();
    for (int& weight : g_weights)
        weight = 0;
    showReady();
    g_startTime = SDL_GetTicks();
    showGo();
}
