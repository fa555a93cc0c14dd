// program.cpp -- the course of the program: start-up, the title menu and
// the games between, and the ways out.
#include "core/core.h"
#include "rules/rules.h"
#include "ui/ui.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void startUp()
{
    initScreen();
    initSound();
    openImages();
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

void shutDown()
{
    closeImages();
    // The player stops before the module is freed, so the music timer,
    // which only mixes while the player is active, never touches it again.
    Player_Stop();
    Player_Free(module);
    module = nullptr;
    MikMod_Exit();
    SDL_Quit();
}

void handOverToConsole()
{
    if (chdir("/usr/gp2x") == 0)
        execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", (char*)nullptr);
}

void leaveProgram()
{
    shutDown();
    handOverToConsole();
    std::exit(0);
}

void exitWithError(const std::string& message)
{
    std::fprintf(stderr, "colourtilt: %s\n", message.c_str());
    shutDown();
    std::exit(1);
}
