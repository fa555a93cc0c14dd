// options.h -- the command line and the environment a desktop player may
// use to choose the window. Read once by main, before anything starts; the
// handheld build takes no arguments and reads no variables.
#pragma once

// Called by main first of all: reads --scale N, --fullscreen and --help,
// and COLOURTILT_SCALE. Prints the help and exits on --help; exits with
// status 2 on an option it does not know.
void readOptions(int argc, char** argv);
// The scale the player asked for (0 when none was asked), and the text it
// was given in, for the message when it cannot be used.
int askedScale();
const char* askedScaleText();
// True when the player asked for --fullscreen.
bool fullscreenAsked();
