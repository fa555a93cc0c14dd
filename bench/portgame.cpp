// portgame.cpp -- the port's game as its launcher starts it, playing the
// whole scripted course of the spans bench (course.cpp) on the fake clock:
//   colourtilt_portgame       (built for the port: COLOURTILT_TARGET=port)
// The port's test puts it where the launcher looks for the game's binary.
// It runs in the working folder the launcher made, as the game does, so
// score.dat lands where the port keeps it; the media layer's settings are
// the port's own (chooseMediaLibrary), the video driver whatever the
// environment names. With COLOURTILT_FRAMES set, each flipped screen's hash
// goes to that file (spanKeepFrames); with COLOURTILT_COURSE_KEYS=1 the
// course comes as the keyboard's keys (spanFeedKeys). Prints the window sdl12-compat opened
// on SDL 2 ("window WxH"), and "course done" when the game ran the whole
// course.
#include "course.h"
#include "spanmeter.h"

#include "platform/platform.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

// The size of SDL 2's window behind sdl12-compat, read from the SDL 2 that
// sdl12-compat loaded; 0x0 where there is none.
static int width = 0, height = 0;

static void readWindowSize()
{
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!sdl2)
        return;
    using FromId = void* (*)(Uint32);
    using GetSize = void (*)(void*, int*, int*);
    auto fromId = (FromId)dlsym(sdl2, "SDL_GetWindowFromID");
    auto getSize = (GetSize)dlsym(sdl2, "SDL_GetWindowSize");
    for (Uint32 id = 1; fromId && getSize && id < 16; id++) {
        if (void* window = fromId(id)) {
            getSize(window, &width, &height);
            break;
        }
    }
    dlclose(sdl2);
}

int main(int, char** argv)
{
    chooseMediaLibrary(argv);
    spanKeepFrames(std::getenv("COLOURTILT_FRAMES"));
    const char* keys = std::getenv("COLOURTILT_COURSE_KEYS");
    spanFeedKeys(keys && *keys == '1');
    bool done = playCourse(readWindowSize);
    std::printf("window %dx%d\n", width, height);
    if (done)
        std::printf("course done\n");
    return done ? 0 : 1;
}
