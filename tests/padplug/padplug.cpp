// padplug.cpp -- a real gamepad through sdl12-compat, plugged in and out
// while a level is played: the game starts itself through sdl12-compat as
// the desktop game does, with a pad (made up inside SDL 2, virtualpad.h)
// already plugged in. Its south button must jump, as the console's X; the
// pad pulled out mid-game must crash nothing and leave the keyboard
// working; a pad plugged in mid-game likewise. Real clock, a real window
// (in-xvfb.sh): SDL 2 delivers no pad events to the dummy video driver.
// Exit status 0 passed, 1 failed, 77 skipped (no sdl12-compat here).
#include "flow/flow.h"
#include "kit/events.h"
#include "kit/gamedir.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "scores/scores.h"
#include "virtualpad.h"

#include <cstdio>
#include <cstdlib>

static int failures = 0;

static void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += ok ? 0 : 1;
}

// Frames of play until the player stands on a new column, at most `frames`.
static bool movesWithin(int frames)
{
    int column = g_player.column;
    for (int f = 0; f < frames && g_player.column == column; f++)
        playFrame();
    return g_player.column != column;
}

int main(int, char** argv)
{
    chooseMediaLibrary(argv);
    if (!onSdl12Compat()) {
        std::printf("skipped: sdl12-compat is not installed\n");
        return 77;
    }
    std::string dir = enterGameDir(COLOURTILT_DATA_DIR);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    check(plugPad(), "a pad is plugged in before start-up");
    initScreen();
    loadHighScores();
    initSound();
    openImages();
    check(joystick != nullptr, "the game opens it");
    startGame();
    pushKey(SDLK_x, true);
    startLevel();
    g_player.facing = dirRight;

    setPadButton(0, true);
    check(movesWithin(30), "the pad's south button jumps");
    setPadButton(0, false);
    setPadButton(14, true);
    g_player.facing = dirLeft;
    for (int f = 0; f < 30 && g_player.facing != dirRight; f++)
        playFrame();
    check(g_player.facing == dirRight, "the pad's d-pad right turns the player");
    setPadButton(14, false);

    unplugPad();
    for (int f = 0; f < 10; f++)
        playFrame();
    pushKey(SDLK_x, true);
    check(movesWithin(30), "with the pad pulled out, the keyboard still jumps");

    check(plugPad(), "a pad is plugged in mid-game");
    for (int f = 0; f < 10; f++)
        playFrame();
    pushKey(SDLK_x, true);
    check(movesWithin(30), "with a new pad plugged in, the keyboard still jumps");
    unplugPad();

    shutDown();
    removeGameDir(dir);
    return failures == 0 ? 0 : 1;
}
