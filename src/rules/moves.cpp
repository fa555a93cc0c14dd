// moves.cpp -- what a move does: the player's new square, the square left
// turned to its opposite, the combo and its time, and the colour weights
// shifted around the wheel.
#include "platform/platform.h"
#include "rules/rules.h"

// Puts the player n squares on the way they face, where the grid has room;
// false when the edge refuses the move.
static bool stepPlayer(int n)
{
    Player& p = g_player;
    switch (p.facing) {
    case dirLeft:
        if (p.column < n)
            return false;
        p.column -= n;
        g_offX = -16 * n;
        break;
    case dirRight:
        if (p.column >= gridSize - n)
            return false;
        p.column += n;
        g_offX = 16 * n;
        break;
    case dirUp:
        if (p.row < n)
            return false;
        p.row -= n;
        g_offY = -16 * n;
        break;
    case dirDown:
        if (p.row >= gridSize - n)
            return false;
        p.row += n;
        g_offY = 16 * n;
        break;
    default:
        return false;
    }
    p.moving = p.facing;
    return true;
}

// A combo move gives seconds back, but never more than the level's limit.
static void giveComboTime(int bonus)
{
    g_startTime += (Uint32)bonus;
    // A start tick moved into the future reads as a huge unsigned span.
    // While the clock holds, play stopped at the hold's start: its release
    // counts on from there, so the limit is measured to that tick.
    Uint32 now = g_paused >= 2 ? g_pauseTime : SDL_GetTicks();
    if (now - g_startTime > (Uint32)g_time)
        g_startTime = now;
    g_timeLeft += bonus;
    if (g_timeLeft > g_time)
        g_timeLeft = g_time;
}

static void countCombo(int colourLeft, int colourLanded)
{
    if (colourLeft != colourLanded) {
        g_comboNo = 0;
        return;
    }
    g_comboNo++;
    g_comboTick = 30;
    if (g_comboNo > g_difficulty + 1)
        giveComboTime(1000 * (g_comboNo - g_difficulty - 1));
}

void jump(int n)
{
    // A new move, even a refused one, ends the slide under way.
    g_player.moving = dirNone;
    g_offX = 0;
    g_offY = 0;
    int x = g_player.column;
    int y = g_player.row;
    if (!stepPlayer(n))
        return;
    int landed = g_grid[g_player.column][g_player.row];
    countCombo(g_grid[x][y], landed);
    g_grid[x][y] = (g_grid[x][y] + 3) % colourCount;
    // Under a greyout moves weigh nothing and cannot win.
    if (g_greyout)
        return;
    if (addColour(landed))
        g_levelDone = 1;
}

// Weight changes by distance on the wheel from the colour landed on:
// itself, one step, two steps, opposite, two steps, one step.
static const int normalChange[colourCount] = {3, 2, -8, -10, -8, 2};
static const int hardChange[colourCount] = {2, 1, -8, -10, -8, 1};

// Each colour pulls the marker toward its place on the wheel.
static const int wheelVector[colourCount][2] = {{0, -27}, {24, -14}, {24, 14},
                                                {0, 27},  {-24, 14}, {-24, -14}};

static void findLeadingColour()
{
    g_maxColour = 0;
    g_maxPoints = g_weights[0];
    for (int c = 1; c < colourCount; c++) {
        if (g_weights[c] > g_maxPoints) {
            g_maxPoints = g_weights[c];
            g_maxColour = c;
        }
    }
}

// The marker leans toward the colours that hold the weight, the further
// the nearer the leader is to the goal. Every term is truncated on its own.
static void placeMarker(int sum)
{
    float nearness = (float)g_maxPoints / (float)g_scoreNeeded;
    int dx = 0, dy = 0;
    for (int c = 0; c < colourCount; c++) {
        float share = nearness * ((float)g_weights[c] / (float)sum);
        dx += (int)(share * (float)wheelVector[c][0]);
        dy += (int)(share * (float)wheelVector[c][1]);
    }
    g_snowflakeX = 280 + dx;
    g_snowflakeY = 199 + dy;
}

int addColour(int colour)
{
    const int* change = g_difficulty == 0 ? normalChange : hardChange;
    for (int k = 0; k < colourCount; k++)
        g_weights[(colour + k) % colourCount] += change[k];
    int won = 0;
    int sum = 0;
    for (int c = 0; c < colourCount; c++) {
        if (g_weights[c] < 0)
            g_weights[c] = 0;
        if (g_weights[c] > g_scoreNeeded)
            won = 1;
        sum += g_weights[c];
    }
    if (sum < 1)
        sum = 1;
    findLeadingColour();
    placeMarker(sum);
    return won;
}
