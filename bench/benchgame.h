// benchgame.h -- the game as the bench programs run it, and the list of
// the operations they measure.
#pragma once

// Starts the game the way start-up does, on SDL's dummy drivers in a new
// working directory laid out like data/, but without the media layer's
// timer: the music is mixed only where an operation asks for it, and no
// second thread runs beside the measurements.
void benchStartGame();
// Frees what benchStartGame opened and removes the working directory.
void benchStopGame();

// One measured operation. run(n) performs it n times (n a multiple of
// batch) inside measuring windows (window.h), outside them whatever
// state it needs; the caller reports the windows.
struct Operation {
    const char* name;
    const char* what;
    int count;  // how many the instruction counts take
    int batch;
    void (*run)(int n);
};
extern const Operation operations[];
extern const int operationCount;
const Operation* findOperation(const char* name);

// The play frame's state, which bench/reference.cpp draws too: level 1 of a
// new game on Normal, the player on (31, 31) facing down, square (c, r)
// of colour (c + r) mod 6, no combo, "GO!" gone, no items won yet, the
// score and the best score 0, 80 seconds on the clock.
void setPlayFrameState();
