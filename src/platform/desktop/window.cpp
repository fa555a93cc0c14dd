// window.cpp -- the desktop's window: the settings file read before it
// opens, the whole-number scale that fits the screen (sdl12-compat's, which
// classic SDL 1.2 cannot give), and fullscreen, at the largest whole-number
// scale with black borders or filling the screen's height, given up where
// the window manager refuses it, and whether the player toggled it. Called
// by initScreen (settings, scale, flags, the renderer's scale, the watch
// for pads once the window is open), the event reads (fullscreen, the
// uncovered window) and the settings' writing.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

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

// The window's scale and the screen's size, once chosen through
// sdl12-compat: a fullscreen start the window manager refuses falls back
// to the window of that scale.
static int windowScale = 1;
static int screenWidth = 0;
static int screenHeight = 0;

void prepareWindow()
{
    loadSettings();
    if (const char* fit = unknownFullscreenFit())
        std::fprintf(stderr,
                     "colourtilt: COLOURTILT_FULLSCREEN=\"%s\" is neither fill nor sharp; "
                     "fullscreen is sharp\n",
                     fit);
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
    screenWidth = width;
    screenHeight = height;
    windowScale = chooseScale(width, height);
    std::snprintf(scale, sizeof scale, "%d", windowScale);
    setenv("SDL12COMPAT_WINDOW_SCALING", scale, 1);
}

Uint32 windowFlags()
{
    return fullscreenAsked() ? SDL_FULLSCREEN : 0;
}

// sdl12-compat fits its 320x240 into a fullscreen window by any factor
// that keeps the shape: 4.5 on 1080 lines, pixel columns 4 and 5 wide by
// turns, unless the player asked for the picture to fill the screen. The
// window itself is always a whole scale.
static void keepWholeScale()
{
    if (!fullscreenFills())
        keepWholeFactor();
}

// The size the X window really has, read from the X server (the media
// layer's own idea of it is what it asked for); false where there is no X
// window to ask (the dummy driver, another system).
static bool realWindowSize(int& width, int& height)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
        return false;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11)
        return false;
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    auto getAttributes = (GetAttributes)dlsym(x11, "XGetWindowAttributes");
    XWindowAttributes attributes;
    bool read = false;
    if (getAttributes && info.info.x11.lock_func && info.info.x11.unlock_func) {
        info.info.x11.lock_func();
        read = getAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0;
        info.info.x11.unlock_func();
    }
    dlclose(x11);
    if (read) {
        width = attributes.width;
        height = attributes.height;
    }
    return read;
}

// After a fullscreen request, whether the window manager carried it out:
// within moments the window grows to the screen's size, or at least
// changes from the size it had (where the screen is several monitors').
// One that refuses leaves the window as it was, while SDL 2 draws a
// fullscreen picture into it, of which the player would see the top-left
// part. Asked of sdl12-compat only: classic SDL 1.2 makes a fullscreen
// window of its own, past the window manager; where there is no X window
// to ask, nothing was refused.
static bool fullscreenRefused(int windowWidth, int windowHeight)
{
    const int looks = 50;
    for (int look = 0; look < looks; look++) {
        int width, height;
        if (!realWindowSize(width, height))
            return false;
        if (width != windowWidth || height != windowHeight ||
            (width == screenWidth && height == screenHeight))
            return false;
        SDL_Delay(10);
    }
    return true;
}

// Refused, the game goes back to its window, whole: SDL 2 still takes the
// window for the fullscreen size it asked for, and is told the window's
// size, which it then reads again; a window that grows is centred on the
// screen again (SDL 2's SDL_WINDOWPOS_CENTERED).
static void stayInWindow(int width, int height, bool centred)
{
    std::fprintf(stderr, "colourtilt: the window manager did not make the window fullscreen; "
                         "playing in the %dx%d window\n",
                 width, height);
    SDL_WM_ToggleFullScreen(screen);
    void* window = sdl2Window();
    auto setSize = (void (*)(void*, int, int))sdl2Function("SDL_SetWindowSize");
    auto setPlace = (void (*)(void*, int, int))sdl2Function("SDL_SetWindowPosition");
    if (!window)
        return;
    if (setSize)
        setSize(window, width, height);
    const int centre = 0x2FFF0000;
    if (centred && setPlace)
        setPlace(window, centre, centre);
}

// Whether the window is in fullscreen now, and was when it opened.
static bool fullscreenNow = false;
static bool fullscreenAtStart = false;

// A fullscreen start opens a window of the media layer's own size, which
// the window manager then makes fullscreen, or not. From now on the event
// reads hear of pads plugged in later.
void finishWindow()
{
    keepWholeScale();
    bool full = (screen->flags & SDL_FULLSCREEN) != 0;
    int width, height;
    if (full && onSdl12Compat() && realWindowSize(width, height) && fullscreenRefused(width, height)) {
        stayInWindow(320 * windowScale, 240 * windowScale, true);
        full = false;
    }
    fullscreenNow = fullscreenAtStart = full;
    watchPads();
}

void toggleFullscreen()
{
    int width = 0, height = 0;
    bool entering = !(screen->flags & SDL_FULLSCREEN);
    bool asking = entering && onSdl12Compat() && realWindowSize(width, height);
    if (SDL_WM_ToggleFullScreen(screen))
        fullscreenNow = !fullscreenNow;
    // Refused, the window is the player's window still.
    if (asking && fullscreenRefused(width, height)) {
        stayInWindow(width, height, false);
        fullscreenNow = false;
    }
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
    showFrame();
}
