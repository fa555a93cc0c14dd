// course.cpp -- the whole scripted game, counted flip to flip
// (spanmeter.h). The course: start-up with the splash; the title menu; the
// three help pages; the high scores; a new game. Level 1 (every square one
// colour): a colour shift and its wipe, a random walk, a stop clock, a
// pause, then eleven jumps with their combo, which win it; the
// level-complete screen, the item into slot Y, START. Level 2: a greyout
// with jumps under it, a paint, a long jump's five jumps, then the pause
// and L+R to give up; the name entry, the high scores, the title menu,
// SELECT; shutdown. The programs that play it are linked with
// -Wl,--wrap=_Z6showGov besides spanmeter.h's wraps.
#include "course.h"
#include "spanmeter.h"

#include "flow/flow.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "ui/ui.h"

#include <cstdio>

static Step press(int button)
{
    return Step{Step::press, button, 0};
}

static Step down(int button)
{
    return Step{Step::down, button, 0};
}

static Step idle(int flips)
{
    return Step{Step::idle, 0, flips};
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
    // Name entry, then the high scores.
    press(buttonUp), press(buttonUp), press(buttonRight), press(buttonUp), press(buttonStart),
    press(buttonStart),
    // The title menu again, and leave.
    press(buttonSelect),
};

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
    bool over = g_finished == stateTitleMenu;
    visitMenu();
    bool left = g_finished == stateLeaving;
    shutDown();
    bool done = won && over && left && spanStepsLeft() == 0;
    if (!done)
        std::printf("course not run: won %d over %d left %d steps left %d\n", won, over, left,
                    spanStepsLeft());
    return done;
}
