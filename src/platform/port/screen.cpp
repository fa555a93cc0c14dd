// screen.cpp -- the port's picture: the 320x240 screen shown at the
// largest whole-number scale that fits the device's screen, centred, with
// sharp pixels, by sdl12-compat's own scaling, kept to whole numbers in
// SDL 2's renderer. Called by initScreen (prepareWindow, windowFlags,
// finishWindow) and, for every picture shown, by the screens (showFrame)
// through target.h.
#include "platform/platform.h"
#include "platform/port/port.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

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
// to a whole number, centred, when sdl12-compat's renderer is asked: it is
// reached in the SDL 2 that sdl12-compat loaded.
void finishWindow()
{
    if (!onSdl12Compat())
        return;
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!sdl2)
        return;
    using FromId = void* (*)(Uint32);
    using GetRenderer = void* (*)(void*);
    using SetIntegerScale = int (*)(void*, int);
    auto fromId = (FromId)dlsym(sdl2, "SDL_GetWindowFromID");
    auto getRenderer = (GetRenderer)dlsym(sdl2, "SDL_GetRenderer");
    auto setIntegerScale = (SetIntegerScale)dlsym(sdl2, "SDL_RenderSetIntegerScale");
    // sdl12-compat's window is the only one; SDL 2 numbers windows from 1.
    for (Uint32 id = 1; fromId && getRenderer && setIntegerScale && id < 16; id++) {
        if (void* window = fromId(id)) {
            if (void* renderer = getRenderer(window))
                setIntegerScale(renderer, 1);
            break;
        }
    }
    dlclose(sdl2);
}

// The picture as drawn, nothing over it.
void showFrame()
{
    SDL_Flip(screen);
}
