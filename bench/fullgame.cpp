// fullgame.cpp -- a whole game through the game's own start-up, screens and
// shutdown, driven by pushed button events on the test kit's fake clock
// (tests/kit/fakeclock.h), and the peak resident memory it took:
//   colourtilt_fullgame
// in a temporary working directory laid out like data/.
// The course: start-up with the splash; the title menu, X; level 1's intro,
// a press; eleven jumps down over squares of one colour, which win the
// level; the level-complete screen, the item into slot Y, START; level 2's
// intro, a press; START to pause and L+R to give up; the game-over screen's
// name entry, START; the high-score screen, START; the title menu, SELECT;
// shutdown. Prints "peak_rss_kib N" (VmHWM) at the end, and what is still
// resident then, anonymous and mapped from files.
#include "flow/flow.h"
#include "kit/events.h"
#include "kit/gamedir.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "scores/scores.h"
#include "ui/ui.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

static long statusValue(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::string(key).size());
    return -1;
}

// Level 1, won: from (31, 31) facing down, every landing on the colour of
// the square left gains 3, and the eleventh passes the goal of 32.
static void winLevel()
{
    pressButton(buttonX);
    startLevel();
    for (auto& column : g_grid)
        for (int& colour : column)
            colour = 0;
    for (int jump = 0; jump < 11; jump++)
        pressButton(buttonX);
    pushButton(buttonY, true);
    pushButton(buttonStart, true);
    gameLoop();
}

// Level 2, given up from the pause screen; the score earns a place.
static void giveUpLevel()
{
    pressButton(buttonX);
    startLevel();
    pressButton(buttonStart);
    pushButton(buttonL, true);
    pushButton(buttonR, true);
    pressButton(buttonStart);
    pressButton(buttonStart);
    gameLoop();
}

int main()
{
    std::string dir = enterGameDir(COLOURTILT_DATA_DIR);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    startUp();
    pressButton(buttonX);
    loadMenu();
    startGame();
    winLevel();
    int levelsWon = g_level - 1;
    giveUpLevel();
    bool over = g_finished == stateTitleMenu;
    pressButton(buttonSelect);
    loadMenu();
    bool left = g_finished == stateLeaving;
    shutDown();
    removeGameDir(dir);
    long peak = statusValue("VmHWM:");
    // What is resident at the end: the game's own memory, and the pages of
    // the program and its libraries.
    long anonymous = statusValue("RssAnon:");
    long files = statusValue("RssFile:");
    std::printf("levels_won %d game_over %d left %d score %d\n", levelsWon, over ? 1 : 0,
                left ? 1 : 0, g_score);
    std::printf("peak_rss_kib %ld\n", peak);
    std::printf("end_rss_anon_kib %ld end_rss_file_kib %ld\n", anonymous, files);
    return levelsWon == 1 && over && left && g_score > 0 ? 0 : 1;
}
