// window.cpp -- the desktop's window: which SDL 1.2 plays it (sdl12-compat
// where installed, classic SDL otherwise), the whole-number scale that
// fits the screen, and fullscreen. Called by main (the library) and by
// initScreen and the event reads (scale, fullscreen); the handheld build
// keeps the console's one 320x240 screen.
#include "platform/options.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#ifndef COLOURTILT_SDL12COMPAT_DIR
#define COLOURTILT_SDL12COMPAT_DIR ""
#endif

// Set in the environment of the game once the library is chosen, so that
// the game started again through sdl12-compat does not choose twice.
static const char* chosenMark = "COLOURTILT_SDL_CHOSEN";

static std::string compatFolder()
{
    const char* asked = std::getenv("COLOURTILT_SDL12COMPAT");
    if (asked && std::strcmp(asked, "off") == 0)
        return "";
    std::string folder = asked && *asked ? asked : COLOURTILT_SDL12COMPAT_DIR;
    if (folder.empty() || access((folder + "/libSDL-1.2.so.0").c_str(), R_OK) != 0)
        return "";
    return folder;
}

void chooseMediaLibrary(char** argv)
{
    if (!desktopBuild || std::getenv(chosenMark))
        return;
    setenv(chosenMark, "1", 1);
    // Sharp pixels, and pads in the order of SDL 2's controller database,
    // also where sdl12-compat is the system's own SDL 1.2; a player's own
    // settings of these stay.
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
    // The scaled picture drawn by the processor, straight into the window:
    // where there is no graphics card (a virtual machine, a remote
    // display) SDL 2's OpenGL drawing runs on a software rasteriser that
    // costs play twice as much of a core, and with a card this costs
    // little more.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    std::string folder = compatFolder();
    if (folder.empty())
        return;
    const char* paths = std::getenv("LD_LIBRARY_PATH");
    std::string searched = paths && *paths ? folder + ":" + paths : folder;
    setenv("LD_LIBRARY_PATH", searched.c_str(), 1);
    // The loader reads the search path only when a program starts.
    execv("/proc/self/exe", argv);
    // Not started again: classic SDL plays, at 320x240.
    unsetenv("LD_LIBRARY_PATH");
    if (paths)
        setenv("LD_LIBRARY_PATH", paths, 1);
}

bool onSdl12Compat()
{
    // Classic SDL 1.2 stopped at 1.2.15; sdl12-compat counts from 1.2.50.
    const SDL_version* linked = SDL_Linked_Version();
    return linked->major == 1 && linked->minor == 2 && linked->patch >= 50;
}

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
    if (!desktopBuild || !onSdl12Compat())
        return;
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
    return desktopBuild && fullscreenAsked() ? SDL_FULLSCREEN : 0;
}

void toggleFullscreen()
{
    SDL_WM_ToggleFullScreen(screen);
    showScreenAgain();
}

void showScreenAgain()
{
    // The screen still holds the last picture drawn; shown again, it fills
    // the window as it now is, letter-boxed in fullscreen.
    SDL_Flip(screen);
}
