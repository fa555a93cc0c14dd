// options.cpp -- the desktop's command line: the shared --help and
// --version, and the window's scale (--scale N, or COLOURTILT_SCALE),
// --fullscreen or --window, how fullscreen fits (--fill, or
// COLOURTILT_FULLSCREEN) and --no-focus-pause, with their lines of the
// help; the settings file's values for what neither asked. Called by main
// through target.h; window.cpp reads what was asked, settings.cpp settles
// the rest.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>

// What the player asked for; the window decides what it can give.
static const char* scaleText = nullptr;
static int scale = 0;
static bool fullscreen = false;
// Whether fullscreen stretches the picture to the screen's height rather
// than the sharp whole-number scale.
static bool fill = false;
// A COLOURTILT_FULLSCREEN that is neither "fill" nor "sharp", for the
// window to name.
static const char* unknownFit = nullptr;
// Whether play pauses when the window loses focus or is minimised.
static bool pauseOnLookingAway = true;
// An option or the environment asked for fullscreen or the focus pause:
// the settings file does not change it for this run.
static bool fullscreenFromOption = false;
static bool focusPauseFromOption = false;
static bool fillFromOption = false;

static const char* const windowUsage = "       colourtilt [--scale N] [--fullscreen | --window] "
                                       "[--fill] [--no-focus-pause]\n";
static const char* const windowHelp =
    "  --scale N       open the window N times 320x240 (a whole number from "
    "1);\n"
    "                  without it, the largest scale that fits the screen\n"
    "  --fullscreen    start in fullscreen (F11 or Alt+Enter toggles it)\n"
    "  --window        start in the window, whatever the settings say\n"
    "  --fill          fullscreen fills the screen's height (4.5x on 1080 "
    "lines);\n"
    "                  without it, the largest whole scale, sharp, in black "
    "borders\n"
    "  --no-focus-pause  play on when the window loses focus or is minimised\n"
    "\n"
    "Environment: COLOURTILT_SCALE=N is --scale N (the option wins);\n"
    "COLOURTILT_SDL12COMPAT=off plays through classic SDL 1.2 even where\n"
    "sdl12-compat is installed (a scale needs sdl12-compat);\n"
    "COLOURTILT_FOCUS_PAUSE=off is --no-focus-pause;\n"
    "COLOURTILT_FULLSCREEN=fill is --fill (=sharp the whole scale).\n"
    "\n"
    "Settings: ${XDG_CONFIG_HOME:-~/.config}/colourtilt/settings, \"name = value\"\n"
    "lines: volume (0-120), mute, fullscreen, fill, focus-pause (yes or no), scale\n"
    "(fit or N), and key-up key-down key-left key-right key-start key-select\n"
    "key-l key-r key-a key-b key-x key-y key-volume-up key-volume-down, each\n"
    "an SDL key name (a, space, return, left shift, [0] ...). Options and the\n"
    "environment win for the run; the volume, mute and fullscreen changed in\n"
    "play are written back as the game ends. See colourtilt(6).\n";
static const char* const padHelp =
    "A gamepad plays too: d-pad or left stick, south jumps, west north east\n"
    "fire the items, Start pauses, the shoulders give up, Back leaves.\n"
    "Also - and = (or the keypad's - and +) step the music's volume, m mutes\n"
    "and unmutes it; a high score's name is typed (A-Z, Backspace, Enter).\n"
    "The prompts name the keys, or the pad's buttons once a pad is pressed.\n"
    "Through sdl12-compat a pad plugged in later plays within a second.\n";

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

static void readEnvironment()
{
    if (const char* fromEnvironment = std::getenv("COLOURTILT_SCALE"))
        askScale(fromEnvironment);
    if (const char* focusPause = std::getenv("COLOURTILT_FOCUS_PAUSE")) {
        pauseOnLookingAway = std::strcmp(focusPause, "off") != 0;
        focusPauseFromOption = true;
    }
    if (const char* fit = std::getenv("COLOURTILT_FULLSCREEN")) {
        fill = std::strcmp(fit, "fill") == 0;
        fillFromOption = true;
        if (!fill && std::strcmp(fit, "sharp") != 0)
            unknownFit = fit;
    }
}

static bool readWindowOption(int argc, char** argv, int& i)
{
    const char* option = argv[i];
    if (std::strcmp(option, "--fullscreen") == 0) {
        fullscreen = true;
        fullscreenFromOption = true;
        return true;
    }
    if (std::strcmp(option, "--window") == 0) {
        fullscreen = false;
        fullscreenFromOption = true;
        return true;
    }
    if (std::strcmp(option, "--fill") == 0) {
        fill = true;
        fillFromOption = true;
        return true;
    }
    if (std::strcmp(option, "--no-focus-pause") == 0) {
        pauseOnLookingAway = false;
        focusPauseFromOption = true;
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
    return readCommandLine(argc, argv,
                           TargetOptions{windowUsage, windowHelp, padHelp, readEnvironment,
                                         readWindowOption});
}

int askedScale()
{
    return scale;
}

const char* askedScaleText()
{
    return scaleText ? scaleText : "";
}

bool focusPauseAsked()
{
    return pauseOnLookingAway;
}

bool fullscreenAsked()
{
    return fullscreen;
}

void settleScale(int fromSettings)
{
    if (!scaleText)
        scale = fromSettings;
}

void settleFullscreen(bool fromSettings)
{
    if (!fullscreenFromOption)
        fullscreen = fromSettings;
}

void settleFocusPause(bool fromSettings)
{
    if (!focusPauseFromOption)
        pauseOnLookingAway = fromSettings;
}

void settleFill(bool fromSettings)
{
    if (!fillFromOption)
        fill = fromSettings;
}

bool fullscreenFills()
{
    return fill;
}

const char* unknownFullscreenFit()
{
    return unknownFit;
}
