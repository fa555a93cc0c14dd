// program.cpp -- the course of the program: start-up, the title menu and
// the games between.
#include "flow/flow.h"
#include "platform/platform.h"
#include "scores/scores.h"
#include "ui/ui.h"

void startUp()
{
    initScreen();
    loadHighScores();
    initSound();
    openImages();
    prepareFirstUses();
    displaySplash();
}

// Levels follow one another until a level ends the game.
static void playGame()
{
    do {
        startLevel();
        gameLoop();
    } while (g_finished == stateInGame);
}

void runTitleAndGames()
{
    while (g_finished == stateTitleMenu) {
        loadMenu();
        if (g_finished == stateLeaving)
            return;
        startGame();
        playGame();
    }
}

void startGame()
{
    g_level = 1;
    g_score = 0;
    g_finished = stateInGame;
    // A game starts with no items; the panel still shows these kinds, crossed out.
    const int startKinds[3] = {itemStopClock, itemStopClock, itemColourShift};
    for (int s = 0; s < 3; s++) {
        g_item[s].kind = startKinds[s];
        g_item[s].state = slotSpent;
    }
}
