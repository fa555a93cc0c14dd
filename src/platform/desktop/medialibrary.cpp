// medialibrary.cpp -- which SDL 1.2 plays the desktop's game, and how it
// starts: sdl12-compat where it is installed (the binary starts itself
// again with its folder first in the library path, once), classic SDL 1.2
// otherwise, and also, with one line on standard error, where another
// program stands in front of the game or the new start fails;
// sdl12-compat's settings; a start without a sound device; the sound
// server's queue. Called by main (chooseMediaLibrary), initScreen and the
// music's start through target.h.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// COLOURTILT_SDL12COMPAT_DIR, set by the build: Debian installs
// sdl12-compat beside classic SDL 1.2, in a folder of its own.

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

// The game's own binary, as the kernel mapped its code; empty when the
// process runs another program's file (a loader started by hand, a tool
// such as valgrind) or the binary is gone. Starting "/proc/self/exe"
// again would start that program without the game.
static std::string gameFile()
{
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return "";
    uintptr_t code = reinterpret_cast<uintptr_t>(&gameFile);
    std::string found;
    char line[8192];
    while (found.empty() && std::fgets(line, sizeof line, maps)) {
        uintptr_t low = 0, high = 0;
        int pathAt = 0;
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %*s %*s %*s %*s %n", &low, &high,
                        &pathAt) < 2 ||
            pathAt == 0 || code < low || code >= high)
            continue;
        found = line + pathAt;
        found.erase(found.find_last_not_of('\n') + 1);
    }
    std::fclose(maps);
    struct stat mapped, running;
    if (found.empty() || found[0] != '/' || stat(found.c_str(), &mapped) != 0 ||
        stat("/proc/self/exe", &running) != 0 || mapped.st_dev != running.st_dev ||
        mapped.st_ino != running.st_ino)
        return "";
    return found;
}

void chooseMediaLibrary(char** argv)
{
    if (std::getenv(chosenMark))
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
    // The game reads keys, never composed text (a typed name is the keys
    // A to Z): the X library's compose table, which it reads whole when
    // the window opens (600 KiB of the game's memory), is an empty one; a
    // player's own table stays.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    std::string folder = compatFolder();
    if (folder.empty())
        return;
    std::string game = gameFile();
    if (game.empty()) {
        std::fprintf(stderr, "colourtilt: started through another program (a loader or a tool); "
                             "playing through the SDL 1.2 it loaded\n");
        return;
    }
    const char* paths = std::getenv("LD_LIBRARY_PATH");
    std::string kept = paths ? paths : "";
    std::string searched = paths && *paths ? folder + ":" + paths : folder;
    setenv("LD_LIBRARY_PATH", searched.c_str(), 1);
    // The loader reads the search path only when a program starts.
    execv(game.c_str(), argv);
    int failure = errno;
    // Not started again: classic SDL plays, at 320x240, with the player's
    // own search path.
    if (paths)
        setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");
    std::fprintf(stderr, "colourtilt: cannot start again through sdl12-compat: %s; "
                         "playing through classic SDL 1.2\n",
                 std::strerror(failure));
}

// "Vera.ttf" in the working folder is a link to the copy of Debian's font
// package: the message names the package that brings it back.
const char* const fontSource = "from the package ttf-bitstream-vera";

// Classic SDL starts without a sound device; sdl12-compat refuses to start
// at all then. The music has its own output, so the game goes on without.
bool startWithoutSound()
{
    return onSdl12Compat() && SDL_Init(mediaLayerParts() & ~SDL_INIT_AUDIO) == 0;
}

// The media layer's audio goes to the sound server (PulseAudio, or
// PipeWire's pulse server) with 46 ms of music queued, 23 ms through
// sdl12-compat, and PipeWire then runs its whole graph in cycles of 11.6 ms
// or less. A busy desktop now and then holds a cycle up for longer than
// that, and a cycle of silence is heard in the music. With 150 ms queued the
// graph runs in its longest cycles, 43 to 46 ms, which ride those out; a
// volume step is heard that much later. A player's own setting stays.
// SDL 2's own PipeWire output keeps its 23 ms cycles: it fills none longer.
void prepareSoundOutput()
{
    setenv("PULSE_LATENCY_MSEC", "150", 0);
}
