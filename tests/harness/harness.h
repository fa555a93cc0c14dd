// harness.h -- what every test program of the game shares.
//
// Each test program runs the real game library on SDL's dummy video and
// audio drivers, in a fresh temporary working directory laid out like
// data/ (pictures, font and music linked in, no score.dat), with the
// screen, the music and the pictures started once before the first test.
// Time is the fake clock of fakeclock.h. Events are real SDL events pushed
// into the queue before the code that reads them runs.
#pragma once

#include "flow/flow.h"
#include "harness/fakeclock.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "scores/scores.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <functional>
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

// The whole of a file ("" when it cannot be read), and a file written whole.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// What saves of the high scores left in dir besides "score.dat" and its
// lock: the names of temporary files that were not cleared away.
std::vector<std::string> saveLeftovers(const std::string& dir);

// Frees one of the game's pictures and loads another in its place, as the
// game loads its own.
void replacePicture(SDL_Surface*& picture, const std::string& path);

// Events, as the console and the keyboard deliver them.
void pushButton(int button, bool down);
void pressButton(int button);  // a press followed by its release
void pushKey(SDLKey key, bool down);
void pressKey(SDLKey key);
void flushEvents();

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

// A look at a screen that is only up while the game waits: pushLook()
// queues a look event; when the game takes it, the function given to
// onLook runs, with the screen showing what the player sees. Every screen
// ignores the event itself; in play it uses up a frame's turn.
void onLook(std::function<void()> look);
void pushLook();
// The next `count` event waits fail, as SDL_WaitEvent does on an error:
// they return 0 and leave the event buffer as it was.
void failNextWaits(int count);

// The hand-over to the console's menu: the game's change to "/usr/gp2x"
// is let through as if the folder were there (the working directory stays
// as it is), and its start of "/usr/gp2x/gp2xmenu" writes
// "handed over to /usr/gp2x/gp2xmenu" on standard error and fails, as on
// a desktop.
extern const char* const handOverLine;

// The screen's pixel at (x, y), and a colour in the screen's own format.
Uint16 pixelAt(int x, int y);
Uint16 screenColour(int r, int g, int b);
// The same for any 16-bit surface.
Uint16 surfacePixel(SDL_Surface* surface, int x, int y);

// Puts the game where a level's play begins: a new game at the given level
// and difficulty, the level's values set, the grid filled with `colour`,
// weights cleared, no combo, "GO!" gone and the clock started now.
void startPlayAt(int level, int difficulty = 0, int colour = 0);

// How long a test waits on a real process or thread before it calls the
// wait a hang: far beyond what the slowest loaded machine takes, and longer
// again under an emulator. A limit for hangs only, never a measure of speed.
int hangLimitSeconds();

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
GameRun runGameBinary(const std::string& dir, const std::vector<std::string>& env,
                      const std::string& waitFor, const std::vector<std::string>& args = {});

// Pictures made by a test: a w x h picture of one colour, which the test
// may paint further, then written where the game looks for a picture
// (the loader knows the file by its content, so a ".png" name is fine).
// savePicture replaces whatever file or link stands at path and frees it.
SDL_Surface* newPicture(int w, int h, Uint8 r, Uint8 g, Uint8 b);
// An items.png of seven 20 x 20 icons in a row, each one plain colour.
SDL_Surface* newIconStrip(const Uint8 colours[7][3]);
void paintBox(SDL_Surface* picture, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b);
void savePicture(SDL_Surface* picture, const std::string& path);

// The number of events waiting in the queue, left untouched.
int pendingEvents();

// How many pixels of the screen's rectangle hold `colour` (screen format).
int countPixels(Uint16 colour, int x, int y, int w, int h);
// True when every pixel that `text` in `font`, rendered solid, sets is
// `colour` on the screen with the text's top-left corner at (x, y): the
// text stands there (other drawing may lie around or over it).
bool textDrawnAt(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour);
// The same for a text that runs off the screen: the part on it stands there.
bool textDrawnClippedAt(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour);
// The same for a shaded text: every pixel of its box must stand there.
bool shadedTextDrawnAt(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour,
                       SDL_Color box);

// A death test's child leaves through exit(), past the cleanup of main:
// registers directories (the work directory, a test's own) to be removed
// when the process exits. Call it inside the death test's statement.
void removeAtExit(const std::string& dir);
