// course.cpp -- the whole scripted game, counted flip to flip
// (spanmeter.h). Before start-up the working folder's score.dat gets two
// full tables. The course: start-up with the splash; the title menu; the
// three help pages; the high scores with both tables full; a new game on
// Normal. Level 1 (every square one colour): a colour shift and its wipe,
// a random walk, a stop clock, a pause, then eleven jumps with their
// combo, which win it; the level-complete screen, the item into slot Y,
// START. Level 2: a greyout with jumps under it, a paint, a long jump's
// five jumps, then the pause and L+R to give up; the score earns a place:
// the name entry, during which another game saves the Normal table with a
// new name in it, so the save merges this game's entry into that table;
// the high scores. Then a game on Hard: the level's last eleven seconds,
// the music at half as fast again, until the clock runs out; game over
// without a place, the high scores, the title menu, SELECT; shutdown. The
// programs that play it are linked with -Wl,--wrap=_Z6showGov besides
// spanmeter.h's wraps.
#include "course.h"
#include "spanmeter.h"

#include "flow/flow.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "ui/ui.h"

#include <cstdio>
#include <fstream>

static Step press(int button)
{
    return Step{Step::press, button, 0, nullptr};
}

static Step down(int button)
{
    return Step{Step::down, button, 0, nullptr};
}

static Step idle(int flips)
{
    return Step{Step::idle, 0, flips, nullptr};
}

static Step call(void (*run)())
{
    return Step{Step::call, 0, 0, run};
}

// Both tables full, every name three letters. The Normal table's two
// lowest places are low enough for the Normal game's score, the Hard
// table's too high for a game that wins nothing. The other game's save
// enters another name into the Normal table's fifth place, and its tenth
// falls out.
static const char* const normalNames[10] = {"ACE", "BOB", "CAT", "DAN", "EVE",
                                            "FAY", "GUS", "HAL", "IDA", "JON"};
static const char* const hardNames[10] = {"KIM", "LEO", "MAX", "NED", "OLA",
                                          "PAM", "QUI", "ROY", "SUE", "TOM"};
static const char* const otherGameName = "ZED";
enum { otherGameScore = 58000 };

static void writeScoreFile(bool otherGameSaved)
{
    std::ofstream file(keptFilePath("score.dat"));
    for (int i = 0, place = 0; place < 10; place++) {
        if (otherGameSaved && place == 4)
            file << otherGameName << '\n' << otherGameScore << "\n7\n";
        else {
            file << normalNames[i] << '\n' << (i < 8 ? 90000 - 9000 * i : 60 - 10 * (i - 8)) << '\n'
                 << 10 - i << '\n';
            i++;
        }
    }
    for (int i = 0; i < 10; i++)
        file << hardNames[i] << '\n' << 99000 - 9000 * i << '\n' << 11 - i << '\n';
}

static void otherGameSaves()
{
    writeScoreFile(true);
}

// After the intro's press, READY and GO! flip before play reads again.
#define LEVEL_INTRO press(buttonX), idle(2)

static const Step course[] = {
    // Title menu: the help pages and back, the high scores and back.
    press(buttonDown), press(buttonDown), press(buttonX),
    press(buttonA), press(buttonA), press(buttonA),
    press(buttonStart), press(buttonStart),
    press(buttonUp), press(buttonUp), press(buttonX),
    // Level 1.
    LEVEL_INTRO, idle(10),
    press(buttonY), idle(20),
    press(buttonA), idle(25),
    press(buttonB), idle(20),
    press(buttonStart), press(buttonStart),
    press(buttonX), press(buttonX), press(buttonX), press(buttonX), press(buttonX),
    press(buttonX), press(buttonX), press(buttonX), press(buttonX), press(buttonX),
    press(buttonX),
    // Level complete: the item into slot Y, then on.
    press(buttonY), press(buttonStart),
    // Level 2.
    LEVEL_INTRO, idle(5),
    press(buttonA), idle(10),
    press(buttonX), press(buttonX), press(buttonX), idle(170),
    press(buttonB), idle(5),
    press(buttonY), press(buttonY), press(buttonY), press(buttonY), press(buttonY), idle(10),
    press(buttonStart), down(buttonL), down(buttonR),
    // Name entry, another game's save, then the high scores.
    press(buttonUp), press(buttonUp), press(buttonRight), press(buttonUp), call(otherGameSaves),
    press(buttonStart), press(buttonStart),
    // The title menu again: Hard, and a game.
    press(buttonDown), press(buttonRight), press(buttonUp), press(buttonX),
    // Level 1 from its last seconds until the clock runs out; game over
    // without a place, the high scores.
    LEVEL_INTRO, idle(1000),
    press(buttonStart), press(buttonStart),
    // The title menu again, and leave.
    press(buttonSelect),
};

// The clock of the level just started shows this many ms, so that its
// last eleven seconds are played.
static void leaveTimeLeft(int ms)
{
    g_startTime = SDL_GetTicks() - (Uint32)(g_time - ms);
}

static bool inTable(int best, const char* name, int score)
{
    for (int i = best; i < best + 10; i++)
        if (g_highScorers[i] == name && g_highScores[i] == score)
            return true;
    return false;
}

static void holdItems(int y, int a, int b)
{
    g_item[0] = ItemSlot{y, slotHeld, 0};
    g_item[1] = ItemSlot{a, slotHeld, 0};
    g_item[2] = ItemSlot{b, slotHeld, 0};
}

static void visitMenu()
{
    spanNote("menu-entry");
    loadMenu();
}

// showGo, linked with -Wl,--wrap=_Z6showGov: its flip is its last call.
extern "C" void __real__Z6showGov();
extern "C" void __wrap__Z6showGov()
{
    spanNote("go");
    __real__Z6showGov();
}

bool playCourse(void (*started)())
{
    writeScoreFile(false);
    startUp();
    if (started)
        started();
    spanScript(course, sizeof course / sizeof course[0]);
    visitMenu();
    startGame();
    startLevel();
    for (auto& column : g_grid)
        for (int& colour : column)
            colour = 0;
    holdItems(itemColourShift, itemRandomWalk, itemStopClock);
    gameLoop();
    bool won = g_level == 2 && g_finished == stateInGame;
    startLevel();
    holdItems(itemLongJump, itemGreyout, itemPaint);
    gameLoop();
    int normalScore = g_score;
    bool over = g_finished == stateTitleMenu && normalScore > 0;
    // The entry made, in the table the other game saved.
    bool merged = inTable(0, otherGameName, otherGameScore) && inTable(0, "BA ", normalScore);
    visitMenu();
    bool hard = g_difficulty == 1;
    startGame();
    startLevel();
    leaveTimeLeft(11500);
    gameLoop();
    bool lost = hard && g_level == 1 && g_score == 0 && g_finished == stateTitleMenu &&
                inTable(10, hardNames[9], 18000);
    visitMenu();
    bool left = g_finished == stateLeaving;
    shutDown();
    bool done = won && over && merged && lost && left && spanStepsLeft() == 0;
    if (!done)
        std::printf("course not run: won %d over %d merged %d lost %d left %d steps left %d\n",
                    won, over, merged, lost, left, spanStepsLeft());
    return done;
}
