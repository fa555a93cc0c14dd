// levelcomplete.cpp -- the screen at the end of a won level: the time
// bonus and the new total, the item of the winning colour to put into a
// slot or decline, then START on to the next level. What the win does to
// the score, the slots and the level number is rules/wonlevel.cpp's.
// Called by gameLoop.
#include "platform/platform.h"
#include "rules/rules.h"
#include "ui/ui.h"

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
        text << promptWords(promptContinue);
        drawSolidText(text, font10, 90, 225, black);
        drawSprite(itemsBitmap, screen, 120, 0, 67, 145, 20, 20);
    } else {
        drawSprite(itemsBitmap, screen, 20 * wonKind, 0, 67, 145, 20, 20);
        drawSprite(itemtextBitmap, screen, 0, 38 * wonKind, 6, 166, 154, 38);
    }
    drawSlotIcons();
    showFrame();
}

void levelComplete()
{
    int bonus = closeWonLevel();
    int wonKind = g_items[g_maxColour];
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
    goToNextLevel();
}
