// hudtext.cpp -- how every text of the game is drawn, and the side panel's
// seconds, level, "GO!" and score lines.
#include "platform/platform.h"
#include "ui/ui.h"

// A text lives only while it is drawn: rendered, copied, freed.
static void drawRendered(SDL_Surface* rendered, std::stringstream& text, int x, int y)
{
    apply_surface(x, y, rendered, screen);
    // Callers write their next text into the same stream, so without this the level line would
    // come out as "45L3" rather than "L3".
    text.str("");
    SDL_FreeSurface(rendered);
}

void drawSolidText(std::stringstream& text, TTF_Font* font, int x, int y, SDL_Color colour)
{
    // The string from str() lives until the whole call ends, and rendering is over before
    // drawRendered empties the stream.
    drawRendered(TTF_RenderText_Solid(font, text.str().c_str(), colour), text, x, y);
}

void drawShadedText(std::stringstream& text, TTF_Font* font, int x, int y, SDL_Color colour,
                    SDL_Color box)
{
    drawRendered(TTF_RenderText_Shaded(font, text.str().c_str(), colour, box), text, x, y);
}

void drawLevelText()
{
    const SDL_Color black = {0, 0, 0, 0};
    const SDL_Color lightGrey = {0xE5, 0xE5, 0xE5, 0};
    std::stringstream text;
    // Whole seconds, rounded down: 59999 ms shows 59, and the last second shows 0.
    text << g_timeLeft / 1000;
    drawShadedText(text, font20, 245, 65, black, lightGrey);
    text << "L" << g_level;
    drawShadedText(text, font20, 280, 65, black, lightGrey);
}

void drawScoreText()
{
    static const SDL_Color blackColor = {0, 0, 0, 0};
    static const SDL_Color backColor = {0xE5, 0xE5, 0xE5, 0};
    std::stringstream text;
    if (g_goWord > 0) {
        text << "GO!";
        drawShadedText(text, font20, 265, 115, blackColor, backColor);
        return;
    }
    // Both tables share one array, ten places each, so the best score is at 0 for Normal and 10
    // for Hard.
    int best = g_highScores[g_difficulty == 0 ? 0 : 10];
    text << "score:";
    // Solid text has no box behind it, so old digits vanish only because drawMenuImage has
    // repainted the panel earlier in the frame.
    drawSolidText(text, font10, 260, 100, blackColor);
    text << g_score;
    drawSolidText(text, font10, 260, 114, blackColor);
    text << "high:";
    drawSolidText(text, font10, 260, 128, blackColor);
    text << best;
    drawSolidText(text, font10, 260, 142, blackColor);
}

void drawMenuImage()
{
    // Also covers grid squares that stick out past x = 240, so it must come after drawGrid and
    // before the panel's icons and text.
    drawSprite(backgroundBitmap, screen, 240, 0, 240, 0, 80, 240);
}
