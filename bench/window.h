// window.h -- the measuring windows of the bench programs: what runs
// between windowOpen and windowClose is measured, and windowReport ends
// one operation's measurement under its name.
//
// Three meters read the same windows:
// - wall time (steady clock), for the benchmarks;
// - callgrind, when the program runs under valgrind --tool=callgrind
//   --collect-atstart=no: instructions are counted only inside the windows
//   (each open and close toggles the collection, which unlike switching the
//   instrumentation costs nothing to the run) and every report is one dump
//   of its own, named after the operation;
// - the instruction-count plugin of qemu-arm (bench/qemu/insncount.c),
//   told of each open, close and report by a write to file descriptor -1
//   that the system refuses and the plugin sees.
// Windows add up until the report, so an operation may be measured in
// several pieces.
#pragma once

// While off, windows only keep wall time: warm-up runs stay out of the
// instruction counts.
void windowsCount(bool on);
void windowOpen();
void windowClose();
// Ends the operation: its instructions go to one callgrind dump named
// `name`, its total to the plugin's list; returns its wall time in seconds.
double windowReport(const char* name);

// A window around the reads of the event queue: opened at the read number
// `first` (counting from 1 after this call) and closed at read number
// first + reads, so that it holds `reads` whole passes of a loop that reads
// one event a pass. Reads are SDL_PollEvent and SDL_WaitEvent calls of the
// game (bench/eventprobe.cpp).
void windowAtEventReads(int first, int reads);
// Called by the wrapped event reads before each read.
void eventRead();
