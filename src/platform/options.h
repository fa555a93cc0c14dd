// options.h -- the command line of the desktop build, and the environment
// a desktop player may use to choose the window. The handheld starts the
// game without arguments, and so does the launcher for a game; --help and
// --version answer on the standard output and leave before any window
// opens. window.cpp reads the scale and fullscreen asked for here.
#pragma once

// What main does after reading its arguments.
enum OptionsResult {
    optionsPlay,   // no arguments, or only the window's: start the game
    optionsDone,   // --help or --version answered: exit with status 0
    optionsWrong,  // an argument the game does not know: usage printed, exit 2
};

// Called first of all by main, before the media layer starts. On the
// desktop also reads --scale N, --fullscreen and COLOURTILT_SCALE.
OptionsResult readOptions(int argc, char** argv);
// The scale the player asked for: 0 when none was asked, -1 for one that
// is not a whole number from 1; and the text it was given in, for the
// message when it cannot be used.
int askedScale();
const char* askedScaleText();
// True when the player asked for --fullscreen.
bool fullscreenAsked();
