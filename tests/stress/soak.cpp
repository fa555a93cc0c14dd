// soak.cpp -- random play through the real program flow: splash, title
// menu, levels, items, pause, game over, name entry and high scores, on the
// dummy drivers and the fake clock, for a budget of frames.
//
// The game's own event reads are wrapped at link time (--wrap=SDL_PollEvent,
// --wrap=SDL_WaitEvent): when the media layer has nothing queued, the next
// press or release is made up from a seeded generator, so blocking screens
// never hang and a seed replays the same run. A frame is one flip of the
// screen (--wrap=SDL_Flip); the game's state is checked at every flip.
//
//   stress_soak [--seed N] [--frames N] [--max-rss-growth-mb N]
//   (or STRESS_SEED, STRESS_FRAMES in the environment)
#include "flow/flow.h"
#include "kit/events.h"
#include "kit/gamedir.h"
#include "kit/target.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "scores/scores.h"
#include "ui/ui.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <random>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_SANITIZED 1
#endif

#ifdef SOAK_SANITIZED
#include <sanitizer/common_interface_defs.h>
// Freed memory waits in a quarantine of 256 MB by default, which would
// swamp the resident-memory check; a small one still catches use after free.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
#endif

extern "C" {
int __real_SDL_PollEvent(SDL_Event* event);
int __real_SDL_WaitEvent(SDL_Event* event);
int __real_SDL_Flip(SDL_Surface* surface);
void __real_Player_SetTempo(UWORD tempo);
void __real_sync(void);
}

namespace {

// ---- the run's settings and what it counted -------------------------------

unsigned long long seed = 20240601;
std::string runDir;  // the temporary working directory, removed on the way out
long budget = 200000;        // frames of random play before heading for the exit
// Natively the soak's memory is flat to the page; the sanitizers' own
// allocator and quarantine wander by some megabytes.
#ifdef SOAK_SANITIZED
long maxRssGrowthKb = 32 * 1024;
#else
long maxRssGrowthKb = 8 * 1024;
#endif
// Resident memory once fonts, pictures, glyph caches and (under the
// sanitizers) the quarantine have filled: the first tenth of the budget.
long warmFrame = 0;
long rssWarm = -1;
std::mt19937_64 rng;

struct Counts {
    long frames = 0;       // flips of the screen
    long clockUpdates = 0; // one per frame of play, one per level end
    long events = 0;
    long games = 0;
    long hardGames = 0;
    long levelsWon = 0;
    long clockRanOut = 0;
    long abandoned = 0;
    long pauses = 0;
    long saves = 0;
    long itemsTaken = 0;
    long itemsFired = 0;
    int bestLevel = 0;
} counts;

void replayHint()
{
    std::fprintf(stderr, "soak: replay with: stress_soak --seed %llu --frames %ld\n", seed, budget);
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "soak: FAILED at frame %ld (seed %llu): %s\n", counts.frames, seed,
                 what.c_str());
    replayHint();
    std::fflush(stderr);
    if (!runDir.empty())
        removeGameDir(runDir);
    std::abort();
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// ---- the game's invariants, checked at every flip ---------------------------

bool validName(const std::string& name)
{
    // Empty until a game earns the place; three blanks or capitals after.
    if (name.empty())
        return true;
    if (name.size() != 3)
        return false;
    for (char c : name)
        if (c != ' ' && (c < 'A' || c > 'Z'))
            return false;
    return true;
}

void checkState()
{
    std::array<int, colourCount> seen = {};
    for (int kind : g_items) {
        if (kind < 0 || kind >= colourCount)
            fail("g_items holds an item kind out of 0-5");
        seen[kind]++;
    }
    for (int n : seen)
        if (n != 1)
            fail("g_items is not a permutation of 0-5");
    for (int c = 0; c < colourCount; c++)
        if (g_weights[c] < 0)
            fail("colour " + std::to_string(c) + " has a negative weight");
    for (auto& column : g_grid)
        for (int colour : column)
            if (colour < 0 || colour >= colourCount)
                fail("a square holds colour " + std::to_string(colour));
    if (g_maxColour < 0 || g_maxColour >= colourCount)
        fail("g_maxColour out of 0-5");
    int inUse = 0;
    for (const ItemSlot& slot : g_item) {
        if (slot.kind < 0 || slot.kind >= colourCount)
            fail("a slot holds item kind " + std::to_string(slot.kind));
        if (slot.state != slotHeld && slot.state != slotInUse && slot.state != slotSpent)
            fail("a slot is in state " + std::to_string(slot.state));
        if (slot.state == slotInUse)
            inUse++;
    }
    if (inUse > 1)
        fail("more than one item in use");
    if (g_player.column < 0 || g_player.column >= gridSize || g_player.row < 0 ||
        g_player.row >= gridSize)
        fail("the player stands off the grid at " + std::to_string(g_player.column) + "," +
             std::to_string(g_player.row));
    if (g_player.facing < dirLeft || g_player.facing > dirDown)
        fail("the player faces " + std::to_string(g_player.facing));
    if (g_player.animFrame < 0 || g_player.animFrame > 3)
        fail("walking frame " + std::to_string(g_player.animFrame));
    if (g_offX % 4 != 0 || g_offY % 4 != 0 || std::abs(g_offX) > 32 || std::abs(g_offY) > 32)
        fail("slide offset " + std::to_string(g_offX) + "," + std::to_string(g_offY));
    if (g_volume < 0 || g_volume > 120 || g_volume % 10 != 0)
        fail("volume " + std::to_string(g_volume));
    if (g_finished != stateInGame && g_finished != stateTitleMenu && g_finished != stateLeaving)
        fail("g_finished is " + std::to_string(g_finished));
    if (g_difficulty != 0 && g_difficulty != 1)
        fail("difficulty " + std::to_string(g_difficulty));
    if (g_paused < 0 || g_paused > 3)
        fail("clock hold state " + std::to_string(g_paused));
    if (g_gridShift < 0 || g_gridShift > 16)
        fail("colour shift wipe " + std::to_string(g_gridShift));
    if (g_timeLeft > g_time)
        fail("more time left than the level allows: " + std::to_string(g_timeLeft) + " of " +
             std::to_string(g_time) + " ms, clock hold state " + std::to_string(g_paused));
    for (char c : g_nameChars)
        if (c != ' ' && (c < 'A' || c > 'Z'))
            fail("a name letter is not a blank or a capital");
    for (int i = 0; i < highScorePlaces; i++) {
        if (!validName(g_highScorers[i]))
            fail("high-score name \"" + g_highScorers[i] + "\"");
        if (i % 10 != 0 && g_highScores[i] > g_highScores[i - 1])
            fail("high-score table out of order at place " + std::to_string(i));
    }
}

// ---- what the run has come to, read off the game's state --------------------

struct Tracker {
    int finished = stateTitleMenu;
    int level = 0;
    std::array<int, 3> slotStates = {slotSpent, slotSpent, slotSpent};
    bool newLevel = false;
} seenState;

void follow()
{
    if (seenState.finished == stateTitleMenu && g_finished == stateInGame) {
        counts.games++;
        if (g_difficulty == 1)
            counts.hardGames++;
        seenState.newLevel = true;
    }
    if (seenState.finished == stateInGame && g_finished == stateTitleMenu) {
        // Abandoning stores 2 with time on the clock; a game lost to the
        // clock stores it only at the end of its game-over screen.
        if (g_timeLeft > 0)
            counts.abandoned++;
        else
            counts.clockRanOut++;
    }
    if (g_finished == stateInGame && g_level != seenState.level) {
        if (g_level == seenState.level + 1 && seenState.level != 0 &&
            seenState.finished == stateInGame)
            counts.levelsWon++;
        seenState.newLevel = true;
        counts.bestLevel = std::max(counts.bestLevel, g_level);
    }
    for (int s = 0; s < 3; s++) {
        int was = seenState.slotStates[s], now = g_item[s].state;
        if (was != slotHeld && now == slotHeld)
            counts.itemsTaken++;
        if (was == slotHeld && now != slotHeld)
            counts.itemsFired++;
        seenState.slotStates[s] = now;
    }
    seenState.finished = g_finished;
    seenState.level = g_level;
}

// ---- the made-up player -----------------------------------------------------

// One control: a joystick button, or a keyboard key (mapped or not).
struct Control {
    bool isKey;
    int code;
};

std::array<bool, 32> buttonHeld = {};
std::array<bool, SDLK_LAST> keyHeld = {};

bool& held(Control c)
{
    return c.isKey ? keyHeld[c.code] : buttonHeld[c.code];
}

std::deque<SDL_Event> planned;

void plan(Control c, bool down)
{
    held(c) = down;
    planned.push_back(c.isKey ? keyEvent((SDLKey)c.code, down) : buttonEvent(c.code, down));
}

// A press, releasing first if the control is still down.
void planPress(Control c)
{
    if (held(c))
        plan(c, false);
    plan(c, true);
}

void planTap(Control c)
{
    planPress(c);
    plan(c, false);
}

// A button as the stick or, now and then, as its keyboard key.
Control asControl(int button)
{
    SDLKey key = keyFor(button);
    if (key != SDLK_UNKNOWN && rng() % 4 == 0)
        return {true, key};
    return {false, button};
}

// Keys that name no button: pressing them must do nothing anywhere. On the
// desktop Escape is SELECT, and Tab stands in for it.
const SDLKey strayKeys[] = {SDLK_a, SDLK_SPACE, desktopTarget ? SDLK_TAB : SDLK_ESCAPE,
                            SDLK_F1, SDLK_z, SDLK_BACKSPACE};

// Weights of the console's buttons 0-18 (1, 3, 5, 7 are the stick's
// diagonals, 18 its click), and of a stray key, on one kind of screen.
struct Weights {
    std::array<int, 19> button;
    int stray;
};

// Title menu, splash and a name entry after an abandoned game: SELECT
// would leave the program, so it waits until the budget is spent.
const Weights menuWeights = {{10, 1, 5, 1, 10, 1, 5, 1, 5, 0, 1, 1, 2, 2, 25, 2, 4, 4, 1}, 2};
// Play: turning, moving, the items, now and then a pause.
const Weights playWeights = {{10, 1, 10, 1, 10, 1, 10, 1, 2, 1, 2, 2, 4, 4, 30, 4, 2, 2, 1}, 2};
// Screens that wait for a press: intro, level complete, pause, game over,
// high scores, help pages.
const Weights waitWeights = {{3, 1, 3, 1, 3, 1, 3, 1, 25, 8, 5, 5, 8, 8, 8, 8, 3, 3, 1}, 2};
// A name entry after the clock ran out.
const Weights nameWeights = {{10, 0, 5, 0, 10, 0, 5, 0, 8, 1, 1, 1, 1, 1, 1, 1, 2, 2, 0}, 1};
// Once the budget is spent: out of the game, through its screens, and
// SELECT on the title menu.
const Weights leaveWeights = {{0, 0, 0, 0, 0, 0, 0, 0, 30, 30, 5, 5, 0, 0, 10, 0, 0, 0, 0}, 0};

Control pick(const Weights& w)
{
    int total = w.stray;
    for (int n : w.button)
        total += n;
    int r = (int)(rng() % (unsigned)total);
    for (int b = 0; b < (int)w.button.size(); b++) {
        if (r < w.button[b])
            return asControl(b);
        r -= w.button[b];
    }
    return {true, strayKeys[rng() % (sizeof strayKeys / sizeof strayKeys[0])]};
}

// A press of a control not down, or the release of one that is.
void planToggle(Control c)
{
    plan(c, !held(c));
}

// How the made-up player means to play the current level.
enum Intent { playToWin, wander, playThenAbandon } intent = playToWin;
long movesBeforeAbandon = 0;

void chooseIntent()
{
    int r = (int)(rng() % 100);
    intent = r < 72 ? playToWin : r < 84 ? wander : playThenAbandon;
    movesBeforeAbandon = (long)(rng() % 40);
}

// The weight the leader would have after landing on `colour`.
int leaderAfter(int colour)
{
    static const int normal[colourCount] = {3, 2, -8, -10, -8, 2};
    static const int hard[colourCount] = {2, 1, -8, -10, -8, 1};
    const int* change = g_difficulty == 0 ? normal : hard;
    int best = 0;
    for (int c = 0; c < colourCount; c++)
        best = std::max(best, g_weights[c] + change[(c - colour + colourCount) % colourCount]);
    return best;
}

// Faces the neighbour whose colour raises the leading weight most, then
// jumps: a player who wins levels.
void planGoodMove()
{
    static const int step[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    static const int turn[4] = {buttonLeft, buttonRight, buttonUp, buttonDown};
    int bestWay = -1, bestValue = -1;
    for (int way = 0; way < 4; way++) {
        int x = g_player.column + step[way][0], y = g_player.row + step[way][1];
        if (x < 0 || x >= gridSize || y < 0 || y >= gridSize)
            continue;
        int value = leaderAfter(g_grid[x][y]) * 8 + (int)(rng() % 8);
        if (value > bestValue) {
            bestValue = value;
            bestWay = way;
        }
    }
    if (bestWay >= 0 && g_player.facing != bestWay)
        planTap(asControl(turn[bestWay]));
    planTap(asControl(buttonX));
}

void planAbandon()
{
    planTap(asControl(buttonStart));
    planPress(asControl(buttonL));
    planPress(asControl(buttonR));
}

void planPlay()
{
    if (seenState.newLevel) {
        seenState.newLevel = false;
        chooseIntent();
    }
    if (intent == playThenAbandon && movesBeforeAbandon-- <= 0) {
        intent = wander;
        planAbandon();
        return;
    }
    if (intent != wander && rng() % 100 < 80)
        planGoodMove();
    else
        planToggle(pick(playWeights));
}

enum Screen { pollingMenu, pollingReady, pollingPlay, pollingName, waiting };

Screen screenOf(bool polling)
{
    if (!polling)
        return waiting;
    if (g_finished != stateInGame)
        return pollingMenu;
    if (g_timeLeft <= 0)
        return pollingName;
    // READY sets "GO!" to its full 40 frames; play lowers it every frame.
    return g_goWord == 40 ? pollingReady : pollingPlay;
}

bool leaving()
{
    return counts.frames >= budget;
}

// The next event the player gives; false for "nothing this time".
bool nextEvent(bool polling, SDL_Event* out)
{
    follow();
    if (planned.empty()) {
        Screen screen = screenOf(polling);
        // Polling screens also run frames with nothing pressed. READY
        // polls through its second without a frame: a press now and then.
        if (polling && rng() % 100 < (screen == pollingReady ? 98 : 30))
            return false;
        if (leaving()) {
            if (screen == pollingPlay)
                planAbandon();
            else
                planToggle(pick(leaveWeights));
        } else if (screen == pollingPlay) {
            planPlay();
        } else if (screen == pollingReady) {
            planToggle(pick(playWeights));
        } else {
            planToggle(pick(screen == pollingMenu ? menuWeights
                            : screen == pollingName ? nameWeights
                                                    : waitWeights));
        }
    }
    *out = planned.front();
    planned.pop_front();
    counts.events++;
    if (screenOf(polling) == pollingPlay && out->type == SDL_JOYBUTTONDOWN &&
        out->jbutton.button == buttonStart)
        counts.pauses++;
    if (screenOf(polling) == pollingPlay && out->type == SDL_KEYDOWN &&
        out->key.keysym.sym == SDLK_RETURN)
        counts.pauses++;
    return true;
}

// ---- the saved tables, the settings and the report ----------------------------

void checkSavedTables()
{
    int scores[highScorePlaces], levels[highScorePlaces];
    std::string names[highScorePlaces];
    std::copy(g_highScores, g_highScores + highScorePlaces, scores);
    std::copy(g_highLevels, g_highLevels + highScorePlaces, levels);
    std::copy(g_highScorers, g_highScorers + highScorePlaces, names);
    loadHighScores();
    for (int i = 0; i < highScorePlaces; i++)
        if (g_highScores[i] != scores[i] || g_highLevels[i] != levels[i] ||
            g_highScorers[i] != names[i])
            fail("score.dat does not hold the tables of the last save, place " +
                 std::to_string(i));
}

long numberArgument(const char* text, const char* what)
{
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (!*text || *end || value < 0) {
        std::fprintf(stderr, "soak: %s must be a number, not \"%s\"\n", what, text);
        std::exit(2);
    }
    return (long)value;
}

void readSettings(int argc, char** argv)
{
    if (const char* s = std::getenv("STRESS_SEED"))
        seed = (unsigned long long)numberArgument(s, "STRESS_SEED");
    if (const char* f = std::getenv("STRESS_FRAMES"))
        budget = numberArgument(f, "STRESS_FRAMES");
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--seed")
            seed = (unsigned long long)numberArgument(argv[i + 1], "--seed");
        else if (option == "--frames")
            budget = numberArgument(argv[i + 1], "--frames");
        else if (option == "--max-rss-growth-mb")
            maxRssGrowthKb = numberArgument(argv[i + 1], "--max-rss-growth-mb") * 1024;
        else {
            std::fprintf(stderr, "usage: stress_soak [--seed N] [--frames N] [--max-rss-growth-mb N]\n");
            std::exit(2);
        }
    }
}

void onSanitizerDeath()
{
    replayHint();
}

void report(long rssStart, long rssEnd)
{
    std::printf("soak: %ld frames (%ld clock updates of play), %ld events\n", counts.frames,
                counts.clockUpdates, counts.events);
    std::printf("soak: %ld games (%ld Hard), %ld levels won, best level %d, %ld lost to the "
                "clock, %ld abandoned\n",
                counts.games, counts.hardGames, counts.levelsWon, counts.bestLevel,
                counts.clockRanOut, counts.abandoned);
    std::printf("soak: %ld pauses, %ld high-score saves, %ld items taken, %ld items fired\n",
                counts.pauses, counts.saves, counts.itemsTaken, counts.itemsFired);
    std::printf("soak: resident memory %ld kB at start, %ld kB after warm-up (frame %ld), %ld kB "
                "at end (%+ld kB since warm-up)\n",
                rssStart, rssWarm, warmFrame, rssEnd, rssEnd - rssWarm);
    unsigned long long digest = (unsigned long long)counts.events;
    for (int i = 0; i < highScorePlaces; i++)
        digest = digest * 31 + (unsigned)g_highScores[i] * 7u + (unsigned)g_highLevels[i];
    std::printf("soak: digest %llu (the same seed and frames give the same digest)\n", digest);
    std::fflush(stdout);
}

}  // namespace

// ---- the seams ----------------------------------------------------------------

extern "C" int __wrap_SDL_PollEvent(SDL_Event* event)
{
    if (__real_SDL_PollEvent(event))
        return 1;
    return nextEvent(true, event) ? 1 : 0;
}

extern "C" int __wrap_SDL_WaitEvent(SDL_Event* event)
{
    if (__real_SDL_PollEvent(event))
        return 1;
    nextEvent(false, event);
    return 1;
}

extern "C" int __wrap_SDL_Flip(SDL_Surface* surface)
{
    counts.frames++;
    if (counts.frames == warmFrame)
        rssWarm = residentKb();
    if (counts.frames % 50000 == 0) {
        std::printf("soak: frame %ld, resident memory %ld kB\n", counts.frames, residentKb());
        std::fflush(stdout);
    }
    follow();
    checkState();
    if (counts.frames > budget + 50000)
        fail("the game did not find its way back to the title menu to be left");
    return __real_SDL_Flip(surface);
}

extern "C" void __wrap_Player_SetTempo(UWORD tempo)
{
    counts.clockUpdates++;
    __real_Player_SetTempo(tempo);
}

extern "C" void __wrap_sync(void)
{
    counts.saves++;
    __real_sync();
}

int main(int argc, char** argv)
{
    readSettings(argc, argv);
    rng.seed(seed);
#ifdef SOAK_SANITIZED
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    (void)onSanitizerDeath;
#endif
    std::printf("soak: seed %llu, budget %ld frames (replay: stress_soak --seed %llu --frames %ld)\n",
                seed, budget, seed, budget);
    std::fflush(stdout);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    warmFrame = std::max(1L, budget / 10);
    try {
        runDir = enterGameDir(COLOURTILT_DATA_DIR);
    } catch (const std::exception& e) {
        fail(e.what());
    }

    startUp();
    long rssStart = residentKb();
    runTitleAndGames();
    long rssEnd = residentKb();

    if (counts.frames < budget)
        fail("the game was left before the budget was spent");
    if (counts.saves > 0)
        checkSavedTables();
    report(rssStart, rssEnd);
    shutDown();
    removeGameDir(runDir);
    if (rssEnd - rssWarm > maxRssGrowthKb) {
        std::fprintf(stderr, "soak: resident memory grew by %ld kB after warm-up, more than %ld kB\n",
                     rssEnd - rssWarm, maxRssGrowthKb);
        replayHint();
        return 1;
    }
    return 0;
}
