// levelcomplete.cpp -- the end of a won level: the time bonus, the item of
// the winning colour put into a slot or declined, then on to the next level.
#include "platform/platform.h"
#include "rules/rules.h"
#include "ui/ui.h"

int levelBonus(int timeLeft)
{
    int bonus = timeLeft / 1000 * g_level * g_level;
    // Hard pays half as much again, truncated after the multiplication.
    if (g_difficulty != 0)
        bonus = (int)(bonus * 1.5);
    return bonus;
}

static void drawSlotIcons()
{
    static const int slotPlace[3][2] = {{217, 141}, {197, 162}, {237, 162}};
    for (int s = 0; s < 3; s++) {
        int icon = g_item[s].state == slotHeld ? g_item[s].kind : 6;
        drawSprite(itemsBitmap, screen, 20 * icon, 0, slotPlace[s][0], slotPlace[s][1], 20, 20);
    }
}

static void drawLevelCompleteScreen(int bonus, int wonKind, bool chosen)
{
    const SDL_Color black = {0, 0, 0, 0};
    std::stringstream text;
    drawSprite(scoresBitmap, screen, 0, 0, 0, 0, 320, 240);
    text << "Time left: " << g_timeLeft / 1000 << "secs = " << bonus << " points";
    drawSolidText(text, font10, 90, 40, black);
    text << "Total Score: " << g_score << " points";
    drawSolidText(text, font10, 90, 60, black);
    if (chosen) {
        text << "Press START to continue";
        drawSolidText(text, font10, 90, 225, black);
        drawSprite(itemsBitmap, screen, 120, 0, 67, 145, 20, 20);
    } else {
        drawSprite(itemsBitmap, screen, 20 * wonKind, 0, 67, 145, 20, 20);
        drawSprite(itemtextBitmap, screen, 0, 38 * wonKind, 6, 166, 154, 38);
    }
    drawSlotIcons();
    SDL_Flip(screen);
}

// Y, A or B put the won item into their slot; SELECT declines it.
static bool chooseWithButton(int button, int wonKind)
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

void levelComplete()
{
    g_levelDone = 0;
    // The last seconds may have left the music running fast.
    setMusicTempo(g_normTempo);
    int bonus = levelBonus(g_timeLeft);
    g_score += bonus;
    int wonKind = g_items[g_maxColour];
    endItemsInUse();
    bool chosen = false;
    for (;;) {
        drawLevelCompleteScreen(bonus, wonKind, chosen);
        int button = waitForPress();
        stepVolume(button);
        if (chosen && button == buttonStart)
            break;
        if (!chosen)
            chosen = chooseWithButton(button, wonKind);
    }
    g_level++;
}
