// options.cpp -- the command line the desktop and the browser share:
// --help (or -h) and --version, answered before the media layer starts, in any
// order and beside any other argument, and an unknown argument refused
// with the usage. Called by the targets' readOptions.
#include "platform/options.h"

#include <cstdio>
#include <cstring>

static const char* const usage = "Usage: colourtilt [--help] [--version]\n";

static void printHelp(const TargetOptions& target)
{
    std::printf("%s%s", usage, target.usage);
    std::printf("Colour Tilt, an arcade puzzle game: tilt six colour weights around a\n"
                "colour wheel before the clock runs out.\n"
                "\n"
                "  --help, -h      show this help and leave\n"
                "  --version       show the version and leave\n");
    std::printf("%s", target.optionsHelp);
    std::printf("\n"
                "Keys: cursor keys turn, x jumps, e s d fire the items, Return pauses,\n"
                "[ and ] held together on the pause screen give the game up, q leaves.\n");
    std::printf("%s", target.controlsHelp);
    std::printf("The game reads its pictures, music, font and score.dat from the\n"
                "working folder.\n");
}

static bool named(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

static OptionsResult refuse(const char* what, const char* argument, const TargetOptions& target)
{
    std::fprintf(stderr, "colourtilt: %s \"%s\"\n%s%s", what, argument, usage, target.usage);
    return optionsWrong;
}

// --version answers unless a value follows it, which it does not take.
static OptionsResult answerVersion(int argc, char** argv, const TargetOptions& target)
{
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--version") == 0 && argv[i + 1][0] != '-')
            return refuse("--version takes no value, not", argv[i + 1], target);
    std::printf("colourtilt %s\n", COLOURTILT_VERSION);
    return optionsDone;
}

OptionsResult readCommandLine(int argc, char** argv, const TargetOptions& target)
{
    if (named(argc, argv, "--help") || named(argc, argv, "-h")) {
        printHelp(target);
        return optionsDone;
    }
    if (named(argc, argv, "--version"))
        return answerVersion(argc, argv, target);
    if (target.readEnvironment)
        target.readEnvironment();
    for (int i = 1; i < argc; i++)
        if (!target.readOption || !target.readOption(argc, argv, i))
            return refuse("unknown argument", argv[i], target);
    return optionsPlay;
}
