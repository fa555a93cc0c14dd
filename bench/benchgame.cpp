// benchgame.cpp -- the game as the bench programs run it, and the
// operations they measure; see benchgame.h.
#include "benchgame.h"

#include "window.h"

#include "flow/flow.h"
#include "kit/events.h"
#include "kit/gamedir.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "scores/scores.h"
#include "ui/ui.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

static std::string workDir;

// initScreen without the timer and audio subsystems, whose threads would
// run beside the measurements.
static void startScreen()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0)
        throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    TTF_Init();
    joystick = SDL_JoystickOpen(0);
    screen = SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen)
        throw std::runtime_error(std::string("SDL_SetVideoMode: ") + SDL_GetError());
    loadHighScores();
}

// initSound on the silent driver and without the 50 ms timer.
static void startMusic()
{
    MikMod_RegisterAllDrivers();
    MikMod_RegisterAllLoaders();
    md_mode |= DMODE_SOFT_MUSIC;
    md_device = MikMod_DriverFromAlias((CHAR*)"nosound");
    if (MikMod_Init(""))
        throw std::runtime_error(std::string("MikMod_Init: ") + MikMod_strerror(MikMod_errno));
    module = Player_Load((CHAR*)"myold64.mod", 64, 0);
    if (!module)
        throw std::runtime_error(std::string("Player_Load: ") + MikMod_strerror(MikMod_errno));
    module->wrap = 1;
    module->flags |= UF_HIGHBPM;
    g_normTempo = module->bpm;
    Player_Start(module);
    Player_SetVolume((SWORD)g_volume);
}

void benchStartGame()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    workDir = enterGameDir(COLOURTILT_DATA_DIR);
    startScreen();
    startMusic();
    openImages();
}

void benchStopGame()
{
    closeImages();
    Player_Stop();
    Player_Free(module);
    module = nullptr;
    MikMod_Exit();
    SDL_Quit();
    removeGameDir(workDir);
}

void setPlayFrameState()
{
    startGame();
    g_difficulty = 0;
    g_level = 1;
    setLevelValues();
    for (int c = 0; c < gridSize; c++)
        for (int r = 0; r < gridSize; r++)
            g_grid[c][r] = (c + r) % colourCount;
    for (int& weight : g_weights)
        weight = 0;
    g_maxPoints = 0;
    g_comboNo = 0;
    g_comboTick = 0;
    g_goWord = 0;
    g_score = 0;
    g_highScores[0] = 0;
    g_timeLeft = g_time;
}

static void playFrames(int n)
{
    windowOpen();
    for (int i = 0; i < n; i++) {
        drawPlayScreen(true);
        SDL_Flip(screen);
    }
    windowClose();
}

// One play frame's drawing and flip: every draw of the frame loop, without
// its 30 ms wait.
static void runPlayFrame(int n)
{
    setPlayFrameState();
    playFrames(n);
}

// Steps of a random walk from the middle of the grid: the window holds 14
// steps of every walk (a walk has 15 to 19), from one step's read of the
// event queue to the next.
enum { walkSteps = 14 };
static void runWalkStep(int n)
{
    srandom(1);
    for (int done = 0; done < n; done += walkSteps) {
        setPlayFrameState();
        g_item[0] = ItemSlot{itemRandomWalk, slotInUse, 0};
        windowAtEventReads(1, walkSteps);
        updateItems();
    }
    windowAtEventReads(-1, 0);
}

// Passes of the title menu's loop (draw, flip, read one event): 32 a visit,
// the menu's pictures loaded and freed outside the window.
enum { menuPasses = 32 };
static void runMenuPass(int n)
{
    for (int done = 0; done < n; done += menuPasses) {
        for (int i = 0; i <= menuPasses; i++)
            pushButton(buttonUp, false);
        pushButton(buttonX, true);
        windowAtEventReads(1, menuPasses);
        loadMenu();
    }
    windowAtEventReads(-1, 0);
}

// Redraws of the level-complete screen, one a press that chooses nothing.
enum { completeRedraws = 32 };
static void runLevelCompleteRedraw(int n)
{
    for (int done = 0; done < n; done += completeRedraws) {
        setPlayFrameState();
        g_timeLeft = 41000;
        for (int i = 0; i <= completeRedraws; i++)
            pushButton(buttonUp, true);
        pushButton(buttonSelect, true);
        pushButton(buttonStart, true);
        windowAtEventReads(1, completeRedraws);
        levelComplete();
    }
    windowAtEventReads(-1, 0);
}

// The set-up's shuffle of the items and fill of the grid.
static void runLevelSetup(int n)
{
    windowOpen();
    for (int i = 0; i < n; i++) {
        randomizeItems();
        randomizeGrid();
    }
    windowClose();
}

// Landings on each colour in turn, from weights of a level under way.
static void runAddColour(int n)
{
    g_difficulty = 0;
    g_scoreNeeded = 32;
    const int start[colourCount] = {12, 9, 0, 4, 7, 15};
    for (int c = 0; c < colourCount; c++)
        g_weights[c] = start[c];
    windowOpen();
    for (int i = 0; i < n; i++)
        addColour(i % colourCount);
    windowClose();
}

// Both tables full: twenty names, scores and levels.
static void fillTables()
{
    for (int i = 0; i < highScorePlaces; i++) {
        g_highScorers[i] = std::string(1, (char)('A' + i)) + "BC";
        g_highScores[i] = 100000 - 997 * i;
        g_highLevels[i] = 20 - i % 10;
    }
}

static void runLoadHighScores(int n)
{
    fillTables();
    saveHighScores();
    windowOpen();
    for (int i = 0; i < n; i++)
        loadHighScores();
    windowClose();
}

static void runSaveHighScores(int n)
{
    fillTables();
    windowOpen();
    for (int i = 0; i < n; i++)
        saveHighScores();
    windowClose();
}

// 50 ms of the music at the library's own mixing rate and format, mixed as
// MikMod_Update does when the output wants that much.
static void runMusic50ms(int n)
{
    int frameBytes = ((md_mode & DMODE_16BITS) ? 2 : 1) * ((md_mode & DMODE_STEREO) ? 2 : 1);
    ULONG bytes = (ULONG)(md_mixfreq / 20 * frameBytes);
    std::vector<SBYTE> buffer(bytes);
    windowOpen();
    for (int i = 0; i < n; i++)
        VC_WriteBytes(buffer.data(), bytes);
    windowClose();
}

// What the game's timer calls every 50 ms, on the silent driver of this
// machine: that driver mixes a fixed 32 KiB a call whatever time has passed.
static void runMusicUpdate(int n)
{
    windowOpen();
    for (int i = 0; i < n; i++)
        updateSound(50, nullptr);
    windowClose();
}

const Operation operations[] = {
    {"play_frame", "play frame: every draw and the flip", 64, 1, runPlayFrame},
    {"walk_step", "random-walk step (draw, flip, read an event)", 56, walkSteps, runWalkStep},
    {"menu_pass", "title-menu pass (draw, flip, read an event)", 64, menuPasses, runMenuPass},
    {"level_complete", "level-complete redraw", 64, completeRedraws, runLevelCompleteRedraw},
    {"level_setup", "level set-up: item shuffle and grid fill", 16, 1, runLevelSetup},
    {"add_colour", "addColour", 600, 1, runAddColour},
    {"load_scores", "loading the high scores", 16, 1, runLoadHighScores},
    {"save_scores", "saving the high scores", 8, 1, runSaveHighScores},
    {"music_50ms", "50 ms of music mixing", 20, 1, runMusic50ms},
    {"music_update", "updateSound on the silent driver", 10, 1, runMusicUpdate},
};
const int operationCount = sizeof operations / sizeof operations[0];

const Operation* findOperation(const char* name)
{
    for (const Operation& op : operations)
        if (std::strcmp(op.name, name) == 0)
            return &op;
    return nullptr;
}
