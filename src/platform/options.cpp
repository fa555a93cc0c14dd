// options.cpp -- the desktop build's command line: --help and --version,
// answered before the media layer starts. Called by main.
#include "platform/options.h"

#include <cstdio>
#include <cstring>

static void printHelp()
{
    std::printf("Usage: colourtilt [--help] [--version]\n"
                "Colour Tilt, an arcade puzzle game: tilt six colour weights around a\n"
                "colour wheel before the clock runs out.\n"
                "\n"
                "  --help     show this help and leave\n"
                "  --version  show the version and leave\n"
                "\n"
                "Keys: cursor keys turn, x jumps, e s d fire the items, Return pauses,\n"
                "[ and ] held together on the pause screen give the game up, q leaves.\n"
                "The game reads its pictures, music, font and score.dat from the\n"
                "working folder.\n");
}

OptionsResult readOptions(int argc, char** argv)
{
    if (argc < 2)
        return optionsPlay;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        printHelp();
        return optionsDone;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("colourtilt %s\n", COLOURTILT_VERSION);
        return optionsDone;
    }
    std::fprintf(stderr, "colourtilt: unknown argument \"%s\"\n"
                         "Usage: colourtilt [--help] [--version]\n",
                 argv[1]);
    return optionsWrong;
}
