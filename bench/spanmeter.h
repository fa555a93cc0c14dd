// spanmeter.h -- the flip-to-flip meter of the whole-game bench: every span
// from one SDL_Flip to the next is counted, the game's reads of the event
// queue left out (on the handheld they are where the game waits; the tick
// counter is the test kit's fake clock, a few instructions a read).
// The wraps live in spanmeter.cpp; the program is linked with -Wl,--wrap=
// for SDL_Flip, SDL_PollEvent, SDL_WaitEvent and SDL_AddTimer besides the
// clock's.
//
// Two meters read the same spans:
// - callgrind (valgrind --tool=callgrind --separate-threads=yes): the
//   reads toggle the collection off and on, every flip ends one dump;
// - the qemu plugin (bench/qemu/insncount.c): a read is a close and an
//   open, a flip a close, a report and an open.
// The first span runs from the program's first instruction.
#pragma once

#include <SDL.h>

// One pending input of the scripted course.
struct Step {
    enum Kind { press, down, idle, call } kind;
    int button;      // press and down
    int flips;       // idle: this many flips pass before the next step
    void (*run)();   // call: run when its turn comes, then the next step
};

// The course, fed one step at a time: a step is pushed when the game reads
// the queue and finds it empty, unless an idle step still has flips to run.
void spanScript(const Step* steps, int count);
// Steps not yet pushed.
int spanStepsLeft();
// A word that the next span carries, where the place of its flip does not
// tell the screen: "menu-entry" for the first flip of a visit of the title
// menu, "go" for the GO! flip (a tail call: its place is its caller's).
void spanNote(const char* note);
// Called before the course: true feeds the course as the keyboard's keys
// for the console's buttons (input.cpp), as gptokeyb or a keyboard sends
// them, instead of as the console's own button events.
void spanFeedKeys(bool keys);
// Called before the course: where path is given, each flipped 320x240
// screen's pixels go to that file as one line, "frame INDEX HASH" (FNV-1a,
// 64 bits, over each row's pixels in the screen's own format), so that two
// builds' frames of the same course can be held against each other.
void spanKeepFrames(const char* path);
// One line a span on the standard output, in order:
// "span INDEX OFFSET NOTE", OFFSET the hexadecimal place of the call of
// SDL_Flip in the program file (for addr2line), NOTE "-" or the word.
void spanPrint();
