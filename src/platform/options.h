// options.h -- the command line the desktop and the browser share: --help
// and --version, answered on the standard output before any window opens,
// and an unknown argument refused with the usage; a target adds its own
// options and its lines of the help. The handheld starts the game without
// arguments and its build reads none (console/).
#pragma once

// What main does after reading its arguments.
enum OptionsResult {
    optionsPlay,   // no arguments, or only the target's own: start the game
    optionsDone,   // --help or --version answered: exit with status 0
    optionsWrong,  // an argument the game does not know: usage printed, exit 2
};

// What a target adds to the shared command line: its lines of the usage
// and of --help ("" where it has none), and the reading of its own
// environment (before the arguments, which win) and of its own options:
// readOption is given each argument but --help and --version, and answers
// true for one of its own (moving i past its value). Either may be null.
struct TargetOptions {
    const char* usage;
    const char* optionsHelp;
    const char* controlsHelp;
    void (*readEnvironment)();
    bool (*readOption)(int argc, char** argv, int& i);
};

// Called by a target's readOptions (target.h): --help anywhere wins;
// otherwise --version anywhere answers, and refuses a value after it;
// every other argument must be the target's own.
OptionsResult readCommandLine(int argc, char** argv, const TargetOptions& target);
