// options.cpp -- the command line every target shares: --help and
// --version, answered before the media layer starts, and an unknown
// argument refused with the usage; each target adds its own options and
// its lines of the help (target.h). Called by main.
#include "platform/options.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

static const char* const usage = "Usage: colourtilt [--help] [--version]\n";

static void printHelp()
{
    std::printf("%s%s", usage, targetUsage);
    std::printf("Colour Tilt, an arcade puzzle game: tilt six colour weights around a\n"
                "colour wheel before the clock runs out.\n"
                "\n"
                "  --help          show this help and leave\n"
                "  --version       show the version and leave\n");
    std::printf("%s", targetOptionsHelp);
    std::printf("\n"
                "Keys: cursor keys turn, x jumps, e s d fire the items, Return pauses,\n"
                "[ and ] held together on the pause screen give the game up, q leaves.\n");
    std::printf("%s", targetControlsHelp);
    std::printf("The game reads its pictures, music, font and score.dat from the\n"
                "working folder.\n");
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
    readTargetEnvironment();
    for (int i = 1; i < argc; i++) {
        if (!readTargetOption(argc, argv, i)) {
            std::fprintf(stderr, "colourtilt: unknown argument \"%s\"\n%s%s", argv[i], usage,
                         targetUsage);
            return optionsWrong;
        }
    }
    return optionsPlay;
}
