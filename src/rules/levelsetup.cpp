// levelsetup.cpp -- a level's set-up: the items dealt to the colours, the
// level's time and goal, the start square and the grid. Called by
// startLevel (flow/levelstart.cpp).
#include "platform/platform.h"
#include "rules/rules.h"

#include <cstdlib>
#include <utility>

void randomizeItems()
{
    srandom(SDL_GetTicks());
    for (int n = 0; n < 16; n++) {
        int i = rand() % colourCount;
        int j = rand() % colourCount;
        std::swap(g_items[i], g_items[j]);
    }
}

void randomizeGrid()
{
    srandom(SDL_GetTicks());
    for (int y = 0; y < gridSize; y++)
        for (int x = 0; x < gridSize; x++)
            g_grid[x][y] = rand() % colourCount;
}

void setLevelValues()
{
    // Five seconds less a level, never below twenty; three more weight a level.
    g_time = 85000 - 5000 * g_level;
    if (g_time <= 19999)
        g_time = 20000;
    g_timeLeft = g_time;
    g_scoreNeeded = 3 * g_level + 29;
    g_snowflakeX = 279;
    g_snowflakeY = 199;
    g_maxPoints = 0;
    g_levelDone = 0;
    g_offX = 0;
    g_offY = 0;
    g_player = Player{31, 31, dirDown, 0, dirNone};
    // Held items carry over; their effects from the last level do not.
    for (ItemSlot& slot : g_item)
        slot.count = 0;
    g_paused = 0;
    g_greyout = 0;
    g_gridShift = 0;
}
