// volumebar.cpp -- the desktop's volume bar: for a second of the game's
// clock after a volume key or the mute key, a short bar with the music's
// level, drawn over the picture as it is shown and taken off again, so
// that the screen keeps the game's own picture. Called by the screens and
// the frame loop (showFrame, through target.h) and by the event reads
// (events.cpp: a volume key pressed, the bar's wake-up).
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

#include <atomic>

// The bar's place, at the top of the picture in the middle, and its parts:
// the word on the left, a cell for every ten of the volume on the right.
static const SDL_Rect barPlace = {100, 6, 120, 18};
static const int cellsAt = 150;
static const int cellCount = 12;
static const int cellWidth = 4;
static const int cellStep = 5;
static const Uint32 barShownFor = 1000;

// Whether the bar is up, and since when by the game's clock. The beat
// below reads the first on a thread of its own.
static std::atomic<bool> barUp{false};
static Uint32 barSince = 0;
static bool wakingStarted = false;

// While the bar is up, a beat wakes the screens that wait for a press ten
// times a second, so that the bar goes when its second is over.
static Uint32 wakeForBar(Uint32 interval, void*)
{
    if (barUp.load()) {
        SDL_Event wake = {};
        wake.type = volumeBarEvent;
        SDL_PushEvent(&wake);
    }
    return interval;
}

void noteVolumeKey()
{
    barUp.store(true);
    barSince = SDL_GetTicks();
    if (!wakingStarted) {
        wakingStarted = true;
        startBeat(100, wakeForBar);
    }
    // Read after the screen has stepped the volume: the bar shows the new
    // level at once, on a screen that draws nothing more too.
    SDL_Event wake = {};
    wake.type = volumeBarEvent;
    SDL_PushEvent(&wake);
}

// The game's black, light grey and white, and a dark grey for the cells
// not lit.
static void drawBar()
{
    SDL_PixelFormat* format = screen->format;
    SDL_Rect box = barPlace;
    SDL_FillRect(screen, &box, SDL_MapRGB(format, 0xE5, 0xE5, 0xE5));
    SDL_Rect inner = {(Sint16)(box.x + 1), (Sint16)(box.y + 1), (Uint16)(box.w - 2),
                      (Uint16)(box.h - 2)};
    SDL_FillRect(screen, &inner, SDL_MapRGB(format, 0, 0, 0));
    bool muted = musicMuted();
    SDL_Surface* word =
        TTF_RenderText_Solid(font10, muted ? "Muted" : "Volume", SDL_Color{0xE5, 0xE5, 0xE5, 0});
    apply_surface(box.x + 5, box.y + 2, word, screen);
    SDL_FreeSurface(word);
    int lit = muted ? 0 : g_volume / 10;
    for (int cell = 0; cell < cellCount; cell++) {
        SDL_Rect place = {(Sint16)(cellsAt + cell * cellStep), (Sint16)(box.y + 5),
                          (Uint16)cellWidth, 8};
        Uint32 colour = cell < lit ? SDL_MapRGB(format, 255, 255, 255)
                                   : SDL_MapRGB(format, 0x40, 0x40, 0x40);
        SDL_FillRect(screen, &place, colour);
    }
}

void showFrame()
{
    if (barUp.load() && SDL_GetTicks() - barSince >= barShownFor)
        barUp.store(false);
    if (!barUp.load()) {
        SDL_Flip(screen);
        return;
    }
    SDL_PixelFormat* format = screen->format;
    SDL_Surface* under =
        SDL_CreateRGBSurface(SDL_SWSURFACE, barPlace.w, barPlace.h, format->BitsPerPixel,
                             format->Rmask, format->Gmask, format->Bmask, format->Amask);
    SDL_Rect from = barPlace;
    if (under)
        SDL_BlitSurface(screen, &from, under, nullptr);
    drawBar();
    SDL_Flip(screen);
    if (under) {
        SDL_Rect back = barPlace;
        SDL_BlitSurface(under, nullptr, screen, &back);
        SDL_FreeSurface(under);
    }
}
