// window.cpp -- the desktop's window: the settings file read before it
// opens, the whole-number scale that fits the screen (sdl12-compat's, which
// classic SDL 1.2 cannot give), and fullscreen, and whether the player
// toggled it. Called by initScreen (settings, scale, flags, the watch for
// pads once the window is open), the event reads (fullscreen, the
// uncovered window) and the settings' writing.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

int fittingScale(int screenWidth, int screenHeight)
{
    // A tenth of the screen each way is left for the desktop's panels and
    // the window's frame.
    int across = screenWidth * 9 / 10 / 320;
    int down = screenHeight * 9 / 10 / 240;
    int scale = across < down ? across : down;
    return scale < 1 ? 1 : scale;
}

// The scale asked for when it fits, else the fitting one, with one line
// on standard error naming what could not be used.
static int chooseScale(int screenWidth, int screenHeight)
{
    int fits = fittingScale(screenWidth, screenHeight);
    int asked = askedScale();
    if (asked == 0)
        return fits;
    if (asked < 0) {
        std::fprintf(stderr, "colourtilt: scale \"%s\" is not a whole number from 1; using %d\n",
                     askedScaleText(), fits);
        return fits;
    }
    if (screenWidth > 0 && (320 * asked > screenWidth || 240 * asked > screenHeight)) {
        std::fprintf(stderr, "colourtilt: scale %d does not fit the %dx%d screen; using %d\n",
                     asked, screenWidth, screenHeight, fits);
        return fits;
    }
    return asked;
}

void prepareWindow()
{
    loadSettings();
    // Classic SDL 1.2 gives 320x240 only: a larger scale asked for is named.
    if (!onSdl12Compat()) {
        if (askedScale() > 1)
            std::fprintf(stderr, "colourtilt: scale %d needs sdl12-compat (libsdl1.2-compat); "
                                 "classic SDL 1.2 opens the window at 320x240\n",
                         askedScale());
        return;
    }
    // Before the first video mode, the library reports the desktop's size;
    // a screen of unknown size gets the smallest window.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    int width = info ? info->current_w : 0;
    int height = info ? info->current_h : 0;
    char scale[16];
    std::snprintf(scale, sizeof scale, "%d", chooseScale(width, height));
    setenv("SDL12COMPAT_WINDOW_SCALING", scale, 1);
}

Uint32 windowFlags()
{
    return fullscreenAsked() ? SDL_FULLSCREEN : 0;
}

// Whether the window is in fullscreen now, and was when it opened.
static bool fullscreenNow = false;
static bool fullscreenAtStart = false;

// The window's scale was chosen before it opened; from now on the event
// reads hear of pads plugged in later.
void finishWindow()
{
    fullscreenNow = fullscreenAtStart = (screen->flags & SDL_FULLSCREEN) != 0;
    watchPads();
}

void toggleFullscreen()
{
    if (SDL_WM_ToggleFullScreen(screen))
        fullscreenNow = !fullscreenNow;
    showScreenAgain();
}

bool inFullscreen()
{
    return fullscreenNow;
}

bool fullscreenToggled()
{
    return fullscreenNow != fullscreenAtStart;
}

void showScreenAgain()
{
    // The screen still holds the last picture drawn; shown again, it fills
    // the window as it now is, letter-boxed in fullscreen.
    SDL_Flip(screen);
}
