// options.cpp -- the desktop's command line and environment: the window's
// scale and fullscreen. Called by main before start-up; read by window.cpp.
#include "platform/options.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// What the player asked for; the window decides what it can give.
static const char* scaleText = nullptr;
static int scale = 0;
static bool fullscreen = false;

static const char* helpText =
    "Usage: colourtilt [--scale N] [--fullscreen] [--help]\n"
    "Colour Tilt, an arcade puzzle game for a 320x240 screen.\n"
    "\n"
    "  --scale N      open the window N times 320x240 (a whole number from 1);\n"
    "                 without it, the largest scale that fits the screen\n"
    "  --fullscreen   start in fullscreen (F11 or Alt+Enter toggles it)\n"
    "  --help         show this text and leave\n"
    "\n"
    "Environment:\n"
    "  COLOURTILT_SCALE=N       the same as --scale N (the option wins)\n"
    "  COLOURTILT_SDL12COMPAT   \"off\" plays through classic SDL 1.2 even where\n"
    "                           sdl12-compat is installed; a folder holding\n"
    "                           libSDL-1.2.so.0 uses that one\n"
    "\n"
    "A scale needs sdl12-compat (Debian's libsdl1.2-compat); with classic\n"
    "SDL 1.2 the window is 320x240. Run it in the folder that holds graphics/.\n";

// A whole number from 1 up, else 0.
static int wholeScale(const char* text)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 1000)
        return 0;
    return (int)value;
}

static void askScale(const char* text)
{
    scaleText = text;
    scale = wholeScale(text);
    // Nonsense still counts as asked: the window names it and fits instead.
    if (scale == 0)
        scale = -1;
}

void readOptions(int argc, char** argv)
{
    if (!desktopBuild)
        return;
    if (const char* fromEnvironment = std::getenv("COLOURTILT_SCALE"))
        askScale(fromEnvironment);
    for (int i = 1; i < argc; i++) {
        const char* option = argv[i];
        if (std::strcmp(option, "--help") == 0) {
            std::fputs(helpText, stdout);
            std::exit(0);
        } else if (std::strcmp(option, "--fullscreen") == 0) {
            fullscreen = true;
        } else if (std::strcmp(option, "--scale") == 0 && i + 1 < argc) {
            askScale(argv[++i]);
        } else if (std::strncmp(option, "--scale=", 8) == 0) {
            askScale(option + 8);
        } else {
            std::fprintf(stderr, "colourtilt: unknown option \"%s\" (see --help)\n", option);
            std::exit(2);
        }
    }
}

int askedScale()
{
    return scale;
}

const char* askedScaleText()
{
    return scaleText ? scaleText : "";
}

bool fullscreenAsked()
{
    return fullscreen;
}
