// itempanel.cpp -- the three item slots at the top of the side panel:
// icons in a triangle, crosses over spent slots, the flashing slot in use
// and a long jump's jumps left. Called by drawPlayScreen and the pause
// screen.
#include "platform/platform.h"
#include "ui/ui.h"

// Top-left corners of each slot's icon, cross and jumps-left number.
static const int iconPlace[3][2] = {{271, 7}, {251, 28}, {291, 28}};
static const int crossPlace[3][2] = {{267, 3}, {247, 25}, {287, 25}};
static const int numberPlace[3][2] = {{278, 15}, {259, 36}, {298, 36}};

void drawItems()
{
    // The slot in use shows its overlay for 8 calls out of every 16.
    static int flashCounter = 0;
    flashCounter = (flashCounter + 1) % 16;
    for (int s = 0; s < 3; s++)
        drawSprite(itemsBitmap, screen, 20 * g_item[s].kind, 0, iconPlace[s][0], iconPlace[s][1], 20, 20);
    for (int s = 0; s < 3; s++)
        if (g_item[s].state == slotSpent)
            drawSprite(crossBitmap, screen, 0, 0, crossPlace[s][0], crossPlace[s][1], 27, 27);
    if (flashCounter <= 7)
        for (int s = 0; s < 3; s++)
            if (g_item[s].state == slotInUse)
                drawSprite(inuseBitmap, screen, 0, 0, iconPlace[s][0], iconPlace[s][1], 20, 20);
    // Only a long jump in use writes text, so only then is a stream made.
    for (int s = 0; s < 3; s++) {
        if (g_item[s].state == slotInUse && g_item[s].kind == itemLongJump) {
            std::stringstream text;
            text << g_item[s].count;
            drawSolidText(text, font10, numberPlace[s][0], numberPlace[s][1], SDL_Color{0, 0, 0, 0});
        }
    }
}
