// harness.h -- what every test program of the game shares.
//
// Each test program runs the real game library on SDL's dummy video and
// audio drivers, in a fresh temporary working directory laid out like
// data/ (pictures, font and music linked in, no score.dat), with the
// screen, the music and the pictures started once before the first test.
// Time is the fake clock of fakeclock.h. Events are real SDL events pushed
// into the queue before the code that reads them runs.
#pragma once

#include "core/core.h"
#include "harness/fakeclock.h"
#include "rules/rules.h"
#include "scores/scores.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// The source tree's data/ and this program's temporary working directory.
std::string dataDir();
std::string workDir();

// A new temporary directory laid out like data/ but without the files
// named (paths relative to data/, e.g. "graphics/items.png", "Vera.ttf").
std::string makeGameDir(const std::set<std::string>& without = {});
// Every run-time file of the game, relative to data/.
std::vector<std::string> gameFiles();

// Events, as the console and the keyboard deliver them.
void pushButton(int button, bool down);
void pressButton(int button);  // a press followed by its release
void pushKey(SDLKey key, bool down);
void pressKey(SDLKey key);
void flushEvents();

// The screen's pixel at (x, y), and a colour in the screen's own format.
Uint16 pixelAt(int x, int y);
Uint16 screenColour(int r, int g, int b);
// The same for any 16-bit surface.
Uint16 surfacePixel(SDL_Surface* surface, int x, int y);

// Puts the game where a level's play begins: a new game at the given level
// and difficulty, the level's values set, the grid filled with `colour`,
// weights cleared, no combo, "GO!" gone and the clock started now.
void startPlayAt(int level, int difficulty = 0, int colour = 0);

// The real game binary, run in dir with the given extra environment
// ("NAME=value"). If waitFor is not empty, SIGTERM is sent (which the media
// layer turns into closing the window) once that text has appeared on
// standard output. Runs at most timeoutSeconds, then is killed.
struct GameRun {
    int exitStatus;  // -1 when killed or not exited normally
    std::string out;
    std::string err;
};
GameRun runGameBinary(const std::string& dir, const std::vector<std::string>& env,
                      const std::string& waitFor, int timeoutSeconds = 60);
