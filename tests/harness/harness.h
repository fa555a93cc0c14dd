// harness.h -- what every test program of the game shares: the gtest
// harness, built on the test kit (tests/kit), whose headers it brings.
//
// Each test program runs the real game library on SDL's dummy video and
// audio drivers, in a fresh temporary working directory laid out like
// data/ (kit/gamedir.h), with the screen, the music and the pictures
// started once before the first test. Time is the fake clock of
// kit/fakeclock.h. Events are real SDL events pushed into the queue before
// the code that reads them runs (kit/events.h); a screen that is only up
// while the game waits is seen through a look (kit/looks.h).
#pragma once

#include "flow/flow.h"
#include "kit/events.h"
#include "kit/fakeclock.h"
#include "kit/files.h"
#include "kit/gamedir.h"
#include "kit/looks.h"
#include "kit/screenread.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "scores/scores.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// The build's data folder (links to data/ and the font), which a test's
// own folder laid out like data/ links to (makeGameDir(dataDir(), without)),
// and this program's temporary working directory.
std::string dataDir();
std::string workDir();

// What saves of the high scores left in dir besides "score.dat" and its
// lock: the names of temporary files that were not cleared away.
std::vector<std::string> saveLeftovers(const std::string& dir);

// Frees one of the game's pictures and loads another in its place, as the
// game loads its own.
void replacePicture(SDL_Surface*& picture, const std::string& path);

// Sequences of inputs for tables of cases: presses and releases of the
// console's buttons, and key presses.
namespace inputs {
struct Input {
    enum Kind { press, release, key } kind;
    int code;
};
Input press(int button);
Input release(int button);
Input key(SDLKey symbol);
void push(const std::vector<Input>& sequence);
}  // namespace inputs

// The hand-over to the console's menu: the game's change to "/usr/gp2x"
// is let through as if the folder were there (the working directory stays
// as it is), and its start of "/usr/gp2x/gp2xmenu" writes
// "handed over to /usr/gp2x/gp2xmenu" on standard error and fails, as on
// a desktop.
extern const char* const handOverLine;

// A frame of play lasts 30 ms; frameAt(tick) runs the level clock's and the
// items' steps of one frame at that tick, as the frame loop does.
const int frameMs = 30;
void frameAt(Uint32 tick);

// One place of the high-score tables (0-9 Normal, 10-19 Hard), set into
// the game's tables by setEntry. withEntry gives the tables as they should
// be with `entry` put at `place`: the places below it one down, the lowest
// place of that table gone.
struct Entry {
    std::string name;
    int score;
    int level;
    bool operator==(const Entry& o) const;
};
std::ostream& operator<<(std::ostream& out, const Entry& e);
void setEntry(int place, const Entry& e);
std::vector<Entry> withEntry(std::vector<Entry> tables, int place, const Entry& entry);

// Puts the game where a level's play begins: a new game at the given level
// and difficulty, the level's values set, the grid filled with `colour`,
// weights cleared, no combo, "GO!" gone and the clock started now.
void startPlayAt(int level, int difficulty = 0, int colour = 0);

// How long a test waits on a real process or thread before it calls the
// wait a hang: far beyond what the slowest loaded machine takes, and longer
// again under an emulator. A limit for hangs only, never a measure of speed.
int hangLimitSeconds();

// Waits for `size` bytes on fd, as long as a hang allows; false if they
// did not come (the other end closed, or the wait ran out).
bool readWithin(int fd, char* into, size_t size);

// The real game binary, run in dir with the given extra environment
// ("NAME=value") and command-line arguments. If waitFor is not empty,
// SIGTERM is sent (which the media layer turns into closing the window)
// once that text has appeared on standard output. Each wait, for the text
// and then for the end, may take hangLimitSeconds(); a wait that runs out
// kills the game.
struct GameRun {
    int exitStatus;    // -1 when killed or not exited normally
    std::string out;
    std::string err;
    std::string hung;  // what the run still waited for when it was killed; empty if none
};
// front: programs that stand before the game on the command line (a
// loader, a tool), the first of them started.
GameRun runGameBinary(const std::string& dir, const std::vector<std::string>& env,
                      const std::string& waitFor, const std::vector<std::string>& args = {},
                      const std::vector<std::string>& front = {});

// Pictures made by a test: a w x h picture of one colour, which the test
// may paint further, then written where the game looks for a picture
// (the loader knows the file by its content, so a ".png" name is fine).
// savePicture replaces whatever file or link stands at path and frees it.
SDL_Surface* newPicture(int w, int h, Uint8 r, Uint8 g, Uint8 b);
// An items.png of seven 20 x 20 icons in a row, each one plain colour.
SDL_Surface* newIconStrip(const Uint8 colours[7][3]);
void paintBox(SDL_Surface* picture, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b);
void savePicture(SDL_Surface* picture, const std::string& path);
// A test's picture in place of one of the game's: saved as
// dir/graphics/NAME.png (dir laid out like data/) and loaded into
// `gamePicture`, as the game loads its own.
void putPicture(SDL_Surface*& gamePicture, SDL_Surface* picture, const std::string& dir,
                const std::string& name);

// True when every pixel that `text` in `font`, rendered solid, sets is
// `colour` on the screen with the text's top-left corner at (x, y): the
// text stands there (other drawing may lie around or over it).
bool textDrawnAt(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour);
// The same for a text that runs off the screen: the part on it stands there.
bool textDrawnClippedAt(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour);
// The same for a shaded text: every pixel of its box must stand there.
bool shadedTextDrawnAt(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour,
                       SDL_Color box);
