// spritecheck.h -- comparing what a drawing left on the screen with the
// pictures themselves.
//
// A test copies the screen before the drawing (copyOfScreen), lets the game
// draw, then asks how many pixels of a screen rectangle differ from a
// rectangle of a picture: where the picture is transparent (its colour
// key), the pixel must still be what the copy holds. Pictures are read in
// their own 16-bit format (load_image gives the screen's), locked once a
// call, since a run-length encoded picture unpacks on every lock.
#pragma once

#include "harness/harness.h"

#include <string>

// A plain copy of the screen as it stands; the caller frees it.
inline SDL_Surface* copyOfScreen()
{
    return SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
}

// A solid or shaded text as the game renders it, in the screen's format
// (colour key kept for a solid one); the caller frees it.
inline SDL_Surface* renderedText(TTF_Font* font, const std::string& text, SDL_Color colour,
                                 const SDL_Color* box = nullptr)
{
    SDL_Surface* rendered = box ? TTF_RenderText_Shaded(font, text.c_str(), colour, *box)
                                : TTF_RenderText_Solid(font, text.c_str(), colour);
    if (!rendered)
        return nullptr;
    SDL_Surface* converted = SDL_DisplayFormat(rendered);
    SDL_FreeSurface(rendered);
    return converted;
}

inline Uint16 lockedPixel(SDL_Surface* surface, int x, int y)
{
    const Uint8* row = (const Uint8*)surface->pixels + y * surface->pitch;
    return ((const Uint16*)row)[x];
}

// Pixels of the screen rectangle (dstX, dstY, w x h), clipped to the
// screen, that are not what copying the picture's rectangle at (srcX, srcY)
// over `before` gives. -1 when a surface is missing or the rectangle lies
// outside the picture.
inline int spriteMismatches(SDL_Surface* before, SDL_Surface* picture, int srcX, int srcY,
                            int dstX, int dstY, int w, int h)
{
    if (!before || !picture || srcX < 0 || srcY < 0 || srcX + w > picture->w ||
        srcY + h > picture->h)
        return -1;
    bool keyed = (picture->flags & SDL_SRCCOLORKEY) != 0;
    Uint16 key = (Uint16)picture->format->colorkey;
    int mismatches = 0;
    SDL_LockSurface(picture);
    SDL_LockSurface(before);
    SDL_LockSurface(screen);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            int sx = dstX + x, sy = dstY + y;
            if (sx < 0 || sy < 0 || sx >= screen->w || sy >= screen->h)
                continue;
            Uint16 drawn = lockedPixel(picture, srcX + x, srcY + y);
            Uint16 expected = keyed && drawn == key ? lockedPixel(before, sx, sy) : drawn;
            if (lockedPixel(screen, sx, sy) != expected)
                mismatches++;
        }
    }
    SDL_UnlockSurface(screen);
    SDL_UnlockSurface(before);
    SDL_UnlockSurface(picture);
    return mismatches;
}

// Pixels of the screen rectangle that differ from the same rectangle of
// `before`: 0 when nothing was drawn there.
inline int changedPixels(SDL_Surface* before, int x, int y, int w, int h)
{
    return spriteMismatches(before, before, x, y, x, y, w, h);
}

// A whole rendered text over `before`, with its top-left corner at (x, y).
inline int textMismatches(SDL_Surface* before, SDL_Surface* text, int x, int y)
{
    if (!text)
        return -1;
    return spriteMismatches(before, text, 0, 0, x, y, text->w, text->h);
}
