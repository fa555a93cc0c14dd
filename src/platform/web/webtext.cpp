// webtext.cpp -- the game's text in the browser: the TTF calls the game
// makes, drawn with FreeType exactly as SDL_ttf 2.0 draws them on the
// desktop (its font metrics, its glyph boxes, its kerning, its two modes),
// so that every string matches the desktop picture pixel for pixel, the
// texts drawn lately kept for their next draw. The game's own drawing code
// calls these as it calls SDL_ttf.
#include "platform/web/web.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <string>
#include <vector>

namespace {

FT_Library library = nullptr;

int floorPixels(FT_Pos value)
{
    return (int)((value & -64) / 64);
}

int ceilPixels(FT_Pos value)
{
    return (int)(((value + 63) & -64) / 64);
}

// One glyph as SDL_ttf keeps it: its box, its place below the top line,
// its advance, and its coverage (0 or 1 when solid, 0-255 when shaded).
struct Glyph {
    FT_UInt index = 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, yoffset = 0, advance = 0;
    int width = 0, rows = 0;
    std::vector<Uint8> coverage;
};

}  // namespace

struct _TTF_Font {
    FT_Face face;
    int ascent, descent, height;
};

namespace {

// The glyph's box from its hinted outline metrics.
void measureGlyph(TTF_Font* font, Glyph& glyph)
{
    const FT_Glyph_Metrics& metrics = font->face->glyph->metrics;
    glyph.minx = floorPixels(metrics.horiBearingX);
    glyph.maxx = glyph.minx + ceilPixels(metrics.width);
    glyph.maxy = floorPixels(metrics.horiBearingY);
    glyph.miny = glyph.maxy - ceilPixels(metrics.height);
    glyph.yoffset = font->ascent - glyph.maxy;
    glyph.advance = ceilPixels(metrics.horiAdvance);
}

// A solid glyph is the monochrome rendering, one byte per pixel.
void copyMono(const FT_Bitmap& bitmap, Glyph& glyph)
{
    for (int row = 0; row < glyph.rows; row++) {
        const unsigned char* from = bitmap.buffer + row * bitmap.pitch;
        for (int col = 0; col < (int)bitmap.width; col++)
            glyph.coverage[(size_t)(row * glyph.width + col)] = (from[col / 8] >> (7 - col % 8)) & 1;
    }
}

void copyGrey(const FT_Bitmap& bitmap, Glyph& glyph)
{
    for (int row = 0; row < glyph.rows; row++)
        std::memcpy(&glyph.coverage[(size_t)(row * glyph.width)], bitmap.buffer + row * bitmap.pitch,
                    bitmap.width);
}

bool loadGlyph(TTF_Font* font, Uint16 ch, bool solid, Glyph& glyph)
{
    glyph.index = FT_Get_Char_Index(font->face, ch);
    if (FT_Load_Glyph(font->face, glyph.index, FT_LOAD_DEFAULT) != 0)
        return false;
    measureGlyph(font, glyph);
    if (FT_Render_Glyph(font->face->glyph, solid ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bitmap = font->face->glyph->bitmap;
    glyph.rows = (int)bitmap.rows;
    glyph.width = (int)bitmap.width;
    glyph.coverage.assign((size_t)(glyph.rows * glyph.width), 0);
    if (solid)
        copyMono(bitmap, glyph);
    else
        copyGrey(bitmap, glyph);
    return true;
}

// The glyphs of a Latin-1 text, or false with the error set.
bool loadText(TTF_Font* font, const char* text, bool solid, std::vector<Glyph>& glyphs)
{
    for (const unsigned char* c = (const unsigned char*)text; *c; c++) {
        glyphs.emplace_back();
        if (!loadGlyph(font, *c, solid, glyphs.back())) {
            SDL_SetError("Couldn't find glyph");
            return false;
        }
    }
    return true;
}

int kerning(TTF_Font* font, FT_UInt previous, FT_UInt next)
{
    if (!FT_HAS_KERNING(font->face) || !previous || !next)
        return 0;
    FT_Vector delta;
    FT_Get_Kerning(font->face, previous, next, FT_KERNING_DEFAULT, &delta);
    return (int)(delta.x >> 6);
}

// The text's box as SDL_ttf works it out: from the leftmost ink to the
// furthest of ink and advance, the font's whole height.
void measureText(TTF_Font* font, const std::vector<Glyph>& glyphs, int& w, int& h)
{
    int minx = 0, maxx = 0, x = 0;
    FT_UInt previous = 0;
    for (const Glyph& glyph : glyphs) {
        x += kerning(font, previous, glyph.index);
        if (x + glyph.minx < minx)
            minx = x + glyph.minx;
        int right = x + (glyph.advance > glyph.maxx ? glyph.advance : glyph.maxx);
        if (right > maxx)
            maxx = right;
        x += glyph.advance;
        previous = glyph.index;
    }
    w = maxx - minx;
    h = font->height;
}

// Coverage of the whole text, w x h, glyphs or-ed in as SDL_ttf does.
std::vector<Uint8> layOut(TTF_Font* font, const std::vector<Glyph>& glyphs, int w, int h)
{
    std::vector<Uint8> coverage((size_t)(w * h), 0);
    int xstart = 0;
    FT_UInt previous = 0;
    for (size_t g = 0; g < glyphs.size(); g++) {
        const Glyph& glyph = glyphs[g];
        int width = glyph.width;
        if (width > glyph.maxx - glyph.minx)
            width = glyph.maxx - glyph.minx;
        xstart += kerning(font, previous, glyph.index);
        if (g == 0 && glyph.minx < 0)
            xstart -= glyph.minx;
        for (int row = 0; row < glyph.rows; row++) {
            int y = row + glyph.yoffset;
            if (y < 0 || y >= h)
                continue;
            for (int col = 0; col < width; col++) {
                int x = xstart + glyph.minx + col;
                size_t at = (size_t)(y * w + x);
                if (x >= 0 && at < coverage.size())
                    coverage[at] |= glyph.coverage[(size_t)(row * glyph.width + col)];
            }
        }
        xstart += glyph.advance;
        previous = glyph.index;
    }
    return coverage;
}

// A 32-bit surface with the text's colours: the solid text's background
// is see-through, as SDL_ttf's colour key makes it; the shaded text's
// 256 levels run from the box colour to the text colour.
SDL_Surface* paint(const std::vector<Uint8>& coverage, int w, int h, bool solid, SDL_Color fg,
                   SDL_Color bg)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000);
    if (!surface)
        return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < h; y++) {
        Uint8* row = (Uint8*)surface->pixels + y * surface->pitch;
        for (int x = 0; x < w; x++) {
            int level = coverage[(size_t)(y * w + x)];
            Uint8* pixel = row + 4 * x;
            if (solid) {
                pixel[0] = fg.r, pixel[1] = fg.g, pixel[2] = fg.b, pixel[3] = level ? 255 : 0;
                continue;
            }
            pixel[0] = (Uint8)(bg.r + level * (fg.r - bg.r) / 255);
            pixel[1] = (Uint8)(bg.g + level * (fg.g - bg.g) / 255);
            pixel[2] = (Uint8)(bg.b + level * (fg.b - bg.b) / 255);
            pixel[3] = 255;
        }
    }
    SDL_UnlockSurface(surface);
    return surface;
}

SDL_Surface* render(TTF_Font* font, const char* text, bool solid, SDL_Color fg, SDL_Color bg)
{
    std::vector<Glyph> glyphs;
    if (!font || !text || !loadText(font, text, solid, glyphs))
        return nullptr;
    int w, h;
    measureText(font, glyphs, w, h);
    if (w == 0) {
        SDL_SetError("Text has zero width");
        return nullptr;
    }
    return paint(layOut(font, glyphs, w, h), w, h, solid, fg, bg);
}

// The texts drawn lately, kept: play draws the same six texts every frame
// (its seconds, its level, the score and the best), and each picture made
// anew costs the page a canvas and a copy of its pixels into it. A kept
// text is handed out again with one more reference, so the caller's
// SDL_FreeSurface leaves it for the next draw; the game never writes into
// a text it was given.
struct KeptText {
    TTF_Font* font;
    bool solid;
    Uint32 fg, bg;
    std::string text;
    SDL_Surface* surface;
};

// The most recently drawn last.
std::vector<KeptText> keptTexts;
const size_t textsKept = 32;

Uint32 packed(SDL_Color colour)
{
    return (Uint32)colour.r << 16 | (Uint32)colour.g << 8 | colour.b;
}

SDL_Surface* renderKept(TTF_Font* font, const char* text, bool solid, SDL_Color fg, SDL_Color bg)
{
    if (!font || !text)
        return render(font, text, solid, fg, bg);
    Uint32 fgKey = packed(fg), bgKey = solid ? 0 : packed(bg);
    for (size_t i = 0; i < keptTexts.size(); i++) {
        KeptText kept = keptTexts[i];
        if (kept.font != font || kept.solid != solid || kept.fg != fgKey || kept.bg != bgKey ||
            kept.text != text)
            continue;
        keptTexts.erase(keptTexts.begin() + (long)i);
        keptTexts.push_back(kept);
        kept.surface->refcount++;
        return kept.surface;
    }
    SDL_Surface* surface = render(font, text, solid, fg, bg);
    if (!surface)
        return nullptr;
    if (keptTexts.size() == textsKept) {
        SDL_FreeSurface(keptTexts.front().surface);
        keptTexts.erase(keptTexts.begin());
    }
    surface->refcount++;
    keptTexts.push_back({font, solid, fgKey, bgKey, text, surface});
    return surface;
}

// A font closed takes its kept texts with it: a font opened later may
// come at the same address.
void forgetKeptTexts(const TTF_Font* font)
{
    for (size_t i = 0; i < keptTexts.size(); i++) {
        if (font && keptTexts[i].font != font)
            continue;
        SDL_FreeSurface(keptTexts[i].surface);
        keptTexts.erase(keptTexts.begin() + (long)i--);
    }
}

}  // namespace

extern "C" {

int TTF_Init(void)
{
    if (!library && FT_Init_FreeType(&library) != 0) {
        SDL_SetError("Couldn't init FreeType engine");
        return -1;
    }
    return 0;
}

// The font at its point size at 72 dpi, with SDL_ttf's line metrics.
TTF_Font* TTF_OpenFont(const char* file, int ptsize)
{
    FT_Face face;
    if (!library || FT_New_Face(library, file, 0, &face) != 0) {
        SDL_SetError("Couldn't open %s", file);
        return nullptr;
    }
    if (FT_Set_Char_Size(face, 0, ptsize * 64, 0, 0) != 0) {
        FT_Done_Face(face);
        SDL_SetError("Couldn't set font size");
        return nullptr;
    }
    FT_Fixed scale = face->size->metrics.y_scale;
    TTF_Font* font = new TTF_Font;
    font->face = face;
    font->ascent = ceilPixels(FT_MulFix(face->ascender, scale));
    font->descent = ceilPixels(FT_MulFix(face->descender, scale));
    font->height = font->ascent - font->descent + 1;
    return font;
}

void TTF_CloseFont(TTF_Font* font)
{
    if (!font)
        return;
    forgetKeptTexts(font);
    FT_Done_Face(font->face);
    delete font;
}

int TTF_SizeText(TTF_Font* font, const char* text, int* w, int* h)
{
    std::vector<Glyph> glyphs;
    if (!font || !text || !loadText(font, text, true, glyphs))
        return -1;
    int width, height;
    measureText(font, glyphs, width, height);
    if (w)
        *w = width;
    if (h)
        *h = height;
    return 0;
}

SDL_Surface* TTF_RenderText_Solid(TTF_Font* font, const char* text, SDL_Color fg)
{
    return renderKept(font, text, true, fg, fg);
}

SDL_Surface* TTF_RenderText_Shaded(TTF_Font* font, const char* text, SDL_Color fg, SDL_Color bg)
{
    return renderKept(font, text, false, fg, bg);
}

void TTF_Quit(void)
{
    forgetKeptTexts(nullptr);
    if (library)
        FT_Done_FreeType(library);
    library = nullptr;
}

}  // extern "C"
