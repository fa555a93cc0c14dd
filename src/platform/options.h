// options.h -- the game's command line. The handheld starts the game
// without arguments, and so does the launcher for a game; --help and
// --version answer on the standard output and leave before any window
// opens. A target may add options of its own (the desktop's window).
#pragma once

// What main does after reading its arguments.
enum OptionsResult {
    optionsPlay,   // no arguments, or only the target's own: start the game
    optionsDone,   // --help or --version answered: exit with status 0
    optionsWrong,  // an argument the game does not know: usage printed, exit 2
};

// Called first of all by main, before the media layer starts.
OptionsResult readOptions(int argc, char** argv);
