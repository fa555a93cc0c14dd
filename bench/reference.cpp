// reference.cpp -- the reference program: only the library calls of a play
// frame, measured in the same windows as the game's play frame
//   colourtilt_reference [COUNT]
// in a temporary working directory laid out like data/.
#include "referenceframe.h"
#include "window.h"

#include "kit/gamedir.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    int count = argc > 1 ? std::atoi(argv[1]) : 64;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string dir = enterGameDir(COLOURTILT_DATA_DIR);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0 || TTF_Init() < 0 ||
        !SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF)) {
        std::fprintf(stderr, "colourtilt_reference: %s\n", SDL_GetError());
        return 1;
    }
    referenceOpen();
    windowsCount(false);
    referenceFrame();
    windowReport("warm-up");
    windowsCount(true);
    windowOpen();
    for (int i = 0; i < count; i++)
        referenceFrame();
    double seconds = windowReport("reference_frame");
    std::printf("operation reference_frame %d %.9f\n", count, seconds);
    referenceClose();
    TTF_Quit();
    SDL_Quit();
    removeGameDir(dir);
    return 0;
}
