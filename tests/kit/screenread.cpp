// screenread.cpp -- the game's screen read back; see screenread.h.
#include "kit/screenread.h"

#include "state/globals.h"

Uint16 surfacePixel(SDL_Surface* surface, int x, int y)
{
    SDL_LockSurface(surface);
    // The pitch counts bytes and may exceed the width times two, so the row is found through a
    // byte pointer before the cast. Nothing checks the range: (x, y) must lie inside the surface.
    const Uint8* row = (const Uint8*)surface->pixels + y * surface->pitch;
    Uint16 value = ((const Uint16*)row)[x];
    SDL_UnlockSurface(surface);
    return value;
}

Uint16 pixelAt(int x, int y)
{
    return surfacePixel(screen, x, y);
}

Uint16 screenColour(int r, int g, int b)
{
    // A 16-bit format keeps fewer than eight bits for a channel, so close colours can map to the
    // same value.
    return (Uint16)SDL_MapRGB(screen->format, (Uint8)r, (Uint8)g, (Uint8)b);
}

int countPixels(Uint16 colour, int x, int y, int w, int h)
{
    int count = 0;
    for (int row = y; row < y + h; row++)
        for (int column = x; column < x + w; column++)
            if (pixelAt(column, row) == colour)
                count++;
    return count;
}

std::vector<Uint8> screenRgb()
{
    std::vector<Uint8> rgb;
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; y++) {
        const Uint16* row = (const Uint16*)((const Uint8*)screen->pixels + y * screen->pitch);
        for (int x = 0; x < screen->w; x++) {
            Uint8 r, g, b;
            SDL_GetRGB(row[x], screen->format, &r, &g, &b);
            // Pixel (x, y) starts at byte 3 * (y * w + x): on a screen 320 wide, (2, 1) is at 966.
            rgb.insert(rgb.end(), {r, g, b});
        }
    }
    SDL_UnlockSurface(screen);
    return rgb;
}
