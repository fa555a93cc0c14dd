// wonlevel.cpp -- what a won level does: the time bonus added to the score,
// an item still in use ended, the won item put into the slot chosen, and the
// next level's number. Called by the level-complete screen
// (ui/levelcomplete.cpp), which shows all of it.
#include "platform/platform.h"
#include "rules/rules.h"

int levelBonus(int timeLeft)
{
    int bonus = timeLeft / 1000 * g_level * g_level;
    // Hard pays half as much again, truncated after the multiplication.
    if (g_difficulty != 0)
        bonus = (int)(bonus * 1.5);
    return bonus;
}

// Y, A or B put the won item into their slot; SELECT declines it.
bool chooseWithButton(int button, int wonKind)
{
    if (button == buttonSelect)
        return true;
    if (button != buttonY && button != buttonA && button != buttonB)
        return false;
    ItemSlot& slot = g_item[slotForButton(button)];
    slot.kind = wonKind;
    slot.state = slotHeld;
    return true;
}

// An item still in use when the level is won is over, jumps left or not.
static void endItemsInUse()
{
    for (ItemSlot& slot : g_item)
        if (slot.state == slotInUse)
            slot.state = slotSpent;
}

int closeWonLevel()
{
    g_levelDone = 0;
    // The last seconds may have left the music running fast.
    setMusicTempo(g_normTempo);
    int bonus = levelBonus(g_timeLeft);
    g_score += bonus;
    endItemsInUse();
    return bonus;
}

void goToNextLevel()
{
    g_level++;
}
