// text.cpp -- lettering for the pictures, rendered with SDL_ttf from Vera.ttf.
#include "text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <sstream>

// The font file given to openLettering.
static std::string fontFile;
// Vera opened once per point size, closed by closeLettering.
static std::map<int, TTF_Font*> fonts;

// Must succeed before anything is measured or drawn. The path is kept because font() opens the
// same file again for other sizes.
bool openLettering(const std::string& fontPath)
{
    fontFile = fontPath;
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        return false;
    TTF_Font* probe = TTF_OpenFont(fontFile.c_str(), 10);
    if (probe == nullptr)
        return false;
    // The probe shows that the file opens as a font, and then serves as the cached 10-point size.
    fonts[10] = probe;
    return true;
}

void closeLettering()
{
    // Fonts have to be closed before TTF_Quit shuts the library down; clearing the map drops the
    // dead pointers.
    for (auto& entry : fonts)
        TTF_CloseFont(entry.second);
    fonts.clear();
    TTF_Quit();
}

static TTF_Font* font(int points)
{
    auto found = fonts.find(points);
    if (found != fonts.end())
        return found->second;
    // Each size is opened on first use and stays owned by the map, so callers must not close it.
    TTF_Font* f = TTF_OpenFont(fontFile.c_str(), points);
    fonts[points] = f;
    return f;
}

int textWidth(int points, const std::string& text)
{
    int w = 0, h = 0;
    TTF_SizeUTF8(font(points), text.c_str(), &w, &h);
    return w;
}

// Lays the rendered glyphs over the canvas; crisp turns coverage into all or nothing.
static void letter(Canvas& c, int points, int x, int y, const std::string& text, Rgb col,
                   bool crisp)
{
    SDL_Color fg = {col.r, col.g, col.b, 0};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font(points), text.c_str(), fg);
    // SDL_ttf gives no surface for text without width, such as an empty string, and then nothing
    // is drawn.
    if (s == nullptr)
        return;
    SDL_LockSurface(s);
    for (int j = 0; j < s->h; ++j) {
        // The pitch counts bytes and may include padding, so the row offset is added before the
        // cast to 32-bit pixels.
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + j * s->pitch);
        for (int i = 0; i < s->w; ++i) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[i], s->format, &r, &g, &b, &a);
            // Only the alpha matters here, as glyph coverage. With crisp set, 128 becomes full
            // colour and 127 leaves the canvas alone.
            double cover = a / 255.0;
            c.blend(x + i, y + j, col, crisp ? (cover >= 0.5 ? 1.0 : 0.0) : cover);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

void drawText(Canvas& c, int points, int x, int y, const std::string& text, Rgb col)
{
    letter(c, points, x, y, text, col, false);
}

void drawCrispText(Canvas& c, int points, int x, int y, const std::string& text, Rgb col)
{
    letter(c, points, x, y, text, col, true);
}

void drawShadowText(Canvas& c, int points, int x, int y, const std::string& text, Rgb col,
                    Rgb shadow)
{
    // The shadow goes first so that the lettering covers it where they overlap.
    drawText(c, points, x + 1, y + 1, text, shadow);
    drawText(c, points, x, y, text, col);
}

void drawCentredText(Canvas& c, int points, int cx, int y, const std::string& text, Rgb col)
{
    drawText(c, points, cx - textWidth(points, text) / 2, y, text, col);
}

// Fills lines greedily and returns the y below the last one, so blocks can be stacked: three lines
// from y 40 at height 12 return 76. Text without words returns y unchanged.
int drawWrapped(Canvas& c, int points, int x, int y, int width, int lineHeight,
                const std::string& text, Rgb col)
{
    std::istringstream words(text);
    std::string word, line;
    // Splitting at whitespace turns line breaks and repeated spaces into single spaces.
    while (words >> word) {
        std::string longer = line.empty() ? word : line + " " + word;
        // The empty-line test lets a word wider than the limit stand uncut on its own line,
        // without drawing a blank line before it.
        if (!line.empty() && textWidth(points, longer) > width) {
            drawText(c, points, x, y, line, col);
            y += lineHeight;
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop draws a line only when the next word overflows it, so the last one is still waiting
    // here.
    if (!line.empty()) {
        drawText(c, points, x, y, line, col);
        y += lineHeight;
    }
    return y;
}
