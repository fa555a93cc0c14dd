// playfield.cpp -- the grid seen from the player, the player with the
// combo banner, the wheel marker and meter, and the bonus-wheel picture.
#include "platform/platform.h"
#include "ui/ui.h"

#include <sstream>

void drawBackground()
{
    drawSprite(backgroundBitmap, screen, 0, 0, 0, 0, 240, 240);
}

// A square shows when some of it lies in the grid area: the rest of the
// view is off the screen or under the side panel, which is opaque and drawn
// over the grid afterwards.
static bool squareShows(int x, int y)
{
    return x > -16 && x < 240 && y > -16 && y < 240;
}

void drawGrid(int offX, int offY)
{
    for (int j = 0; j < 19; j++) {
        for (int i = 0; i < 19; i++) {
            int column = g_player.column - 9 + i;
            int row = g_player.row - 9 + j;
            int x = offX - 32 + 16 * i, y = offY - 32 + 16 * j;
            // Past the grid's edge the backdrop shows.
            if (column < 0 || column >= gridSize || row < 0 || row >= gridSize || !squareShows(x, y))
                continue;
            drawSquare(column, row, x, y);
        }
    }
}

void drawSquare(int column, int row, int x, int y)
{
    int colour = g_grid[column][row];
    if (g_gridShift > 0) {
        // During a colour shift's wipe the left strip keeps the old colour.
        int previous = (colour - g_gridLastColour + 6) % 6;
        drawSprite(squaresSurface, screen, 16 * colour, 0, x, y, 16, 16);
        drawSprite(squaresSurface, screen, 16 * previous, 0, x, y, g_gridShift, 16);
    } else if (g_greyout) {
        drawSprite(squaresSurface, screen, 96, 0, x, y, 16, 16);
    } else {
        drawSprite(squaresSurface, screen, 16 * colour, 0, x, y, 16, 16);
    }
}

void drawPlayer()
{
    int frame = g_player.animFrame + 4 * g_player.facing;
    drawSprite(playerBitmap, screen, 16 * frame, 0, 112, 92, 16, 32);
    if (g_comboNo > g_difficulty + 1 && g_comboTick > 0) {
        drawSprite(comboBitmap, screen, 0, 0, 96, 0, 48, 32);
        std::stringstream text;
        text << "+" << g_comboNo - g_difficulty - 1 << "secs";
        drawSolidText(text, font10, 100, 14, SDL_Color{0, 0, 0, 0});
    }
    g_comboTick--;
}

void drawSnowflake()
{
    drawSprite(snowflakeBitmap, screen, 0, 0, g_snowflakeX - 4, g_snowflakeY - 4, 9, 9);
    int height = (int)((float)g_maxPoints / (float)g_scoreNeeded * 57.0f);
    drawSprite(meterBitmap, screen, 0, 0, 244, 155 - height, 3, height + 1);
}

void drawColourWheel()
{
    // Where each colour's bonus icon sits on the wheel, colour 0 at the top.
    static const int place[colourCount][2] = {{150, 87},  {192, 105}, {192, 162},
                                              {150, 181}, {110, 162}, {109, 105}};
    drawSprite(levelstartBitmap, screen, 0, 0, 0, 0, 320, 240);
    for (int c = 0; c < colourCount; c++)
        drawSprite(itemsBitmap, screen, 20 * g_items[c], 0, place[c][0], place[c][1], 20, 20);
}
