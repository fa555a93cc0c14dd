// portgame.cpp -- the port's game as its launcher starts it, playing the
// whole scripted course of the spans bench (course.cpp) on the fake clock:
//   colourtilt_portgame       (built for the port: COLOURTILT_TARGET=port)
// The port's test puts it where the launcher looks for the game's binary.
// It runs in the working folder the launcher made, as the game does, so
// score.dat lands where the port keeps it; the media layer's settings are
// the port's own (chooseMediaLibrary), the video driver whatever the
// environment names. With COLOURTILT_FRAMES set, each flipped screen's hash
// goes to that file (spanKeepFrames); with COLOURTILT_COURSE_KEYS=1 the
// course comes as the keyboard's keys (spanFeedKeys); with
// COLOURTILT_PLUG_PAD=unmapped a pad without a mapping is plugged in first.
// Prints the window sdl12-compat opened on SDL 2 and the factor it draws at
// ("window WxH, drawn at Sx"; COLOURTILT_FULL_WINDOW: readWindow), the pads
// the game sees ("pads N"), and "course done" when the game ran the whole
// course.
#include "course.h"
#include "spanmeter.h"

#include "platform/platform.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

// SDL 2's window behind sdl12-compat, read from the SDL 2 that
// sdl12-compat loaded: its size, and the factor its renderer draws the
// 320x240 picture at; 0 where there is none. With COLOURTILT_FULL_WINDOW=1
// the window is first made the size of the whole screen (DISPLAY_WIDTH x
// DISPLAY_HEIGHT), as the device's KMSDRM makes every window.
static int width = 0, height = 0;
static float drawnAt = 0;

static void readWindow()
{
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!sdl2)
        return;
    using FromId = void* (*)(Uint32);
    using GetSize = void (*)(void*, int*, int*);
    using SetSize = void (*)(void*, int, int);
    using GetRenderer = void* (*)(void*);
    using GetScale = void (*)(void*, float*, float*);
    auto fromId = (FromId)dlsym(sdl2, "SDL_GetWindowFromID");
    auto getSize = (GetSize)dlsym(sdl2, "SDL_GetWindowSize");
    auto setSize = (SetSize)dlsym(sdl2, "SDL_SetWindowSize");
    auto getRenderer = (GetRenderer)dlsym(sdl2, "SDL_GetRenderer");
    auto getScale = (GetScale)dlsym(sdl2, "SDL_RenderGetScale");
    const char* full = std::getenv("COLOURTILT_FULL_WINDOW");
    for (Uint32 id = 1; fromId && getSize && setSize && getRenderer && getScale && id < 16; id++) {
        void* window = fromId(id);
        if (!window)
            continue;
        if (full && *full == '1')
            setSize(window, std::atoi(std::getenv("DISPLAY_WIDTH")), std::atoi(std::getenv("DISPLAY_HEIGHT")));
        getSize(window, &width, &height);
        float down = 0;
        if (void* renderer = getRenderer(window))
            getScale(renderer, &drawnAt, &down);
        break;
    }
    dlclose(sdl2);
}

// With COLOURTILT_PLUG_PAD=unmapped, a pad made up inside SDL 2 is plugged
// in before the media layer starts: a joystick of no known kind, for which
// SDL 2's controller database has no mapping.
static bool plugUnmappedPad()
{
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!sdl2)
        return false;
    using Init = int (*)(Uint32);
    using Attach = int (*)(int type, int axes, int buttons, int hats);
    auto init = (Init)dlsym(sdl2, "SDL_InitSubSystem");
    auto attach = (Attach)dlsym(sdl2, "SDL_JoystickAttachVirtual");
    const int unknownKind = 0;
    return init && attach && init(SDL_INIT_JOYSTICK) == 0 && attach(unknownKind, 6, 15, 1) >= 0;
}

// How many pads the game sees once it has started.
static int padsSeen = -1;

static void started()
{
    readWindow();
    padsSeen = SDL_NumJoysticks();
}

int main(int, char** argv)
{
    const char* plug = std::getenv("COLOURTILT_PLUG_PAD");
    if (plug && std::strcmp(plug, "unmapped") == 0 && !plugUnmappedPad()) {
        std::printf("no pad could be plugged in\n");
        return 1;
    }
    chooseMediaLibrary(argv);
    spanKeepFrames(std::getenv("COLOURTILT_FRAMES"));
    const char* keys = std::getenv("COLOURTILT_COURSE_KEYS");
    spanFeedKeys(keys && *keys == '1');
    bool done = playCourse(started);
    std::printf("window %dx%d, drawn at %gx\n", width, height, drawnAt);
    std::printf("pads %d\n", padsSeen);
    if (done)
        std::printf("course done\n");
    return done ? 0 : 1;
}
