// items.cpp -- firing an item from its slot, and running its effect once
// a frame until it is spent: long jump, colour shift, stop clock, random
// walk, greyout and paint.
#include "platform/platform.h"
#include "rules/rules.h"
#include "ui/ui.h"

#include <cstdlib>

int slotForButton(int button)
{
    switch (button) {
    case buttonY: return 0;
    case buttonA: return 1;
    default: return 2;
    }
}

static bool anySlotInUse()
{
    for (const ItemSlot& slot : g_item)
        if (slot.state == slotInUse)
            return true;
    return false;
}

void useItem(int button)
{
    ItemSlot& slot = g_item[slotForButton(button)];
    // Only one item is in use at a time.
    if (!anySlotInUse() && slot.state == slotHeld) {
        slot.state = slotInUse;
        if (slot.kind == itemLongJump)
            slot.count = 5;
    }
    // A long jump makes its jumps one press at a time; a refused one counts.
    if (slot.state == slotInUse && slot.kind == itemLongJump) {
        jump(2);
        slot.count--;
        if (slot.count <= 0)
            slot.state = slotSpent;
    }
}

// The clock holds for five seconds of unpaused play; a pause lengthens
// g_stopClockMaxTime by its own length.
static void runClockHold(ItemSlot& slot, Uint32& startTime, Uint32& currentTime)
{
    if (slot.count == 0) {
        g_stopClockMaxTime = 5000;
        g_paused = 1;
        slot.count = 1;
        startTime = SDL_GetTicks();
    }
    currentTime = SDL_GetTicks() - startTime;
    if (currentTime > (Uint32)g_stopClockMaxTime) {
        slot.state = slotSpent;
        g_paused = 3;
    }
}

static void runStopClock(ItemSlot& slot)
{
    static Uint32 startTime, currentTime;
    runClockHold(slot, startTime, currentTime);
}

static void runGreyout(ItemSlot& slot)
{
    static Uint32 startTime, currentTime;
    if (slot.count == 0)
        g_greyout = 1;
    runClockHold(slot, startTime, currentTime);
    if (slot.state == slotSpent)
        g_greyout = 0;
}

// Every square moves two colours on at once; the wipe then uncovers the
// new colours over 15 frames.
static void runColourShift(ItemSlot& slot)
{
    if (slot.count == 0) {
        g_gridShift = 16;
        g_gridLastColour = 2;
        for (auto& column : g_grid)
            for (int& colour : column)
                colour = (colour + 2) % colourCount;
        slot.count = 1;
        return;
    }
    g_gridShift--;
    if (g_gridShift <= 1) {
        g_gridShift = 0;
        slot.state = slotSpent;
    }
}

static void paintSquare(int column, int row, int colour)
{
    if (column >= 0 && column < gridSize && row >= 0 && row < gridSize)
        g_grid[column][row] = colour;
}

// The eight neighbours take the leading colour: straight ones the colour
// itself, the diagonals its two wheel neighbours.
static void runPaint(ItemSlot& slot)
{
    int x = g_player.column, y = g_player.row, m = g_maxColour;
    paintSquare(x, y + 1, m);
    paintSquare(x, y - 1, m);
    paintSquare(x + 1, y, m);
    paintSquare(x - 1, y, m);
    paintSquare(x + 1, y + 1, (m + 1) % colourCount);
    paintSquare(x - 1, y - 1, (m + 1) % colourCount);
    paintSquare(x - 1, y + 1, (m + 5) % colourCount);
    paintSquare(x + 1, y - 1, (m + 5) % colourCount);
    slot.state = slotSpent;
}

static int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Carries the player 15 to 19 squares one of eight ways, reflected at the
// grid's edges; no square, weight or combo changes on the way.
static void runRandomWalk(ItemSlot& slot)
{
    static const int way[8][2] = {{-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                  {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    int k = rand() % 8;
    int distance = rand() % 5 + 15;
    int dx = way[k][0] * distance;
    int dy = way[k][1] * distance;
    if (g_player.column + dx < 0 || g_player.column + dx >= gridSize)
        dx = -dx;
    if (g_player.row + dy < 0 || g_player.row + dy >= gridSize)
        dy = -dy;
    for (int step = 0; step < distance; step++) {
        g_player.column += sign(dx);
        g_player.row += sign(dy);
        showWalkStep();
    }
    slot.state = slotSpent;
}

static ItemSlot* findSlotInUse()
{
    for (int s : {1, 2, 0})
        if (g_item[s].state == slotInUse)
            return &g_item[s];
    return nullptr;
}

void updateItems()
{
    ItemSlot* slot = findSlotInUse();
    if (!slot)
        return;
    switch (slot->kind) {
    case itemStopClock: runStopClock(*slot); break;
    case itemGreyout: runGreyout(*slot); break;
    case itemColourShift: runColourShift(*slot); break;
    case itemPaint: runPaint(*slot); break;
    case itemRandomWalk: runRandomWalk(*slot); break;
    default: break;
    }
}
