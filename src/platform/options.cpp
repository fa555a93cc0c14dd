// options.cpp -- the desktop build's command line: --help and --version,
// answered before the media layer starts, and the window's scale and
// fullscreen (also COLOURTILT_SCALE). Called by main; window.cpp reads the
// window's choices.
#include "platform/options.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// What the player asked for; the window decides what it can give.
static const char* scaleText = nullptr;
static int scale = 0;
static bool fullscreen = false;

static const char* usage = desktopBuild ? "Usage: colourtilt [--help] [--version]\n"
                                          "       colourtilt [--scale N] [--fullscreen]\n"
                                        : "Usage: colourtilt [--help] [--version]\n";

static void printHelp()
{
    std::printf("%s", usage);
    std::printf("Colour Tilt, an arcade puzzle game: tilt six colour weights around a\n"
                "colour wheel before the clock runs out.\n"
                "\n"
                "  --help          show this help and leave\n"
                "  --version       show the version and leave\n");
    if (desktopBuild)
        std::printf("  --scale N       open the window N times 320x240 (a whole number from 1);\n"
                    "                  without it, the largest scale that fits the screen\n"
                    "  --fullscreen    start in fullscreen (F11 or Alt+Enter toggles it)\n"
                    "\n"
                    "Environment: COLOURTILT_SCALE=N is --scale N (the option wins);\n"
                    "COLOURTILT_SDL12COMPAT=off plays through classic SDL 1.2 even where\n"
                    "sdl12-compat is installed (a scale needs sdl12-compat).\n");
    std::printf("\n"
                "Keys: cursor keys turn, x jumps, e s d fire the items, Return pauses,\n"
                "[ and ] held together on the pause screen give the game up, q leaves.\n");
    if (desktopBuild)
        std::printf("A gamepad plays too: d-pad or left stick, south jumps, west north east\n"
                    "fire the items, Start pauses, the shoulders give up, Back leaves.\n");
    std::printf("The game reads its pictures, music, font and score.dat from the\n"
                "working folder.\n");
}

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

// One of the window's arguments at argv[i] (moving i past its value); false
// for any other argument.
static bool readWindowOption(int argc, char** argv, int& i)
{
    const char* option = argv[i];
    if (!desktopBuild)
        return false;
    if (std::strcmp(option, "--fullscreen") == 0) {
        fullscreen = true;
        return true;
    }
    if (std::strcmp(option, "--scale") == 0 && i + 1 < argc) {
        askScale(argv[++i]);
        return true;
    }
    if (std::strncmp(option, "--scale=", 8) == 0) {
        askScale(option + 8);
        return true;
    }
    return false;
}

OptionsResult readOptions(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        printHelp();
        return optionsDone;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("colourtilt %s\n", COLOURTILT_VERSION);
        return optionsDone;
    }
    if (desktopBuild)
        if (const char* fromEnvironment = std::getenv("COLOURTILT_SCALE"))
            askScale(fromEnvironment);
    for (int i = 1; i < argc; i++) {
        if (!readWindowOption(argc, argv, i)) {
            std::fprintf(stderr, "colourtilt: unknown argument \"%s\"\n%s", argv[i], usage);
            return optionsWrong;
        }
    }
    return optionsPlay;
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
