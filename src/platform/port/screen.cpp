// screen.cpp -- the port's picture: the 320x240 screen shown at the
// largest whole-number scale that fits the device's screen, centred, with
// sharp pixels, by sdl12-compat's own scaling, kept to whole numbers in
// SDL 2's renderer. Called by initScreen (prepareWindow, windowFlags,
// finishWindow) and, for every picture shown, by the screens (showFrame)
// through target.h.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"
#include "platform/port/port.h"

#include <cstdio>
#include <cstdlib>

int screenScale(int screenWidth, int screenHeight)
{
    int across = screenWidth / 320;
    int down = screenHeight / 240;
    int scale = across < down ? across : down;
    return scale < 1 ? 1 : scale;
}

// A whole number from 1 up in the environment, else 0.
static int sizeFrom(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return *end == '\0' && value > 0 && value < 100000 ? (int)value : 0;
}

// The screen's size as PortMaster's launcher measured it (DISPLAY_WIDTH
// and DISPLAY_HEIGHT, which it exports for every port), else as the media
// layer reports it before the first video mode.
static void screenSize(int& width, int& height)
{
    width = sizeFrom("DISPLAY_WIDTH");
    height = sizeFrom("DISPLAY_HEIGHT");
    if (width > 0 && height > 0)
        return;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    width = info ? info->current_w : 0;
    height = info ? info->current_h : 0;
}

// The window sdl12-compat opens is the scaled picture; on the device the
// screen is the window's alone, with black around it. The line goes to
// the launcher's log.
void prepareWindow()
{
    if (!onSdl12Compat())
        return;
    int width, height;
    screenSize(width, height);
    int scale = screenScale(width, height);
    char text[16];
    std::snprintf(text, sizeof text, "%d", scale);
    setenv("SDL12COMPAT_WINDOW_SCALING", text, 1);
    std::fprintf(stderr, "colourtilt: a %dx%d screen shows the game at %dx, %dx%d\n", width, height,
                 scale, 320 * scale, 240 * scale);
}

Uint32 windowFlags()
{
    return 0;
}

// On the device's KMSDRM the window is the whole screen, whatever size was
// asked, and sdl12-compat fits its 320x240 into it by any factor: 2.25 on
// a 720x720 screen, 1.33 on 480x320, uneven pixels. SDL 2 keeps the factor
// to a whole number, centred, when sdl12-compat's renderer is asked.
void finishWindow()
{
    keepWholeFactor();
}

// The picture as drawn, nothing over it.
void showFrame()
{
    SDL_Flip(screen);
}
