// padlater.cpp -- a gamepad through sdl12-compat that comes after the game
// started: none is plugged in at start-up; a pad plugged in mid-game must
// play (its south button jumps, as the console's X) within two seconds, and
// so must one plugged back after it was pulled out; the keyboard jumps
// throughout, and the prompts name the keys again once the pad that was
// pressed last is pulled out. Real clock, a real window (in-xvfb.sh), as padplug.cpp.
// Exit status 0 passed, 1 failed, 77 skipped (no sdl12-compat here).
#include "flow/flow.h"
#include "kit/events.h"
#include "kit/gamedir.h"
#include "platform/desktop/desktop.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "scores/scores.h"
#include "virtualpad.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

static int failures = 0;

static void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += ok ? 0 : 1;
}

static double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The player faces the wider side of the field, where a jump has room.
static void faceTheWiderSide()
{
    g_player.facing = g_player.column < gridSize / 2 ? dirRight : dirLeft;
}

// Taps the pad's south button as a player would, four frames down and
// four up, until the player stands on a new column; true within two
// seconds of the pad's plugging in.
static bool padJumpsWithinTwoSeconds(std::chrono::steady_clock::time_point plugged)
{
    int column = g_player.column;
    faceTheWiderSide();
    for (int f = 0; g_player.column == column && secondsSince(plugged) < 2; f++) {
        setPadButton(0, f % 8 < 4);
        playFrame();
    }
    setPadButton(0, false);
    std::printf("the pad played %.2f s after it was plugged in\n", secondsSince(plugged));
    return g_player.column != column;
}

// Frames of play until the player stands on a new column, at most 30.
static bool keyboardJumps()
{
    faceTheWiderSide();
    pushKey(SDLK_x, true);
    int column = g_player.column;
    for (int f = 0; f < 30 && g_player.column == column; f++)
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
    initScreen();
    loadHighScores();
    initSound();
    openImages();
    check(joystick == nullptr, "no pad at start-up");
    startGame();
    pushKey(SDLK_x, true);
    startLevel();
    check(keyboardJumps(), "without a pad, the keyboard jumps");

    auto plugged = std::chrono::steady_clock::now();
    check(plugPad(), "a pad is plugged in mid-game");
    check(padJumpsWithinTwoSeconds(plugged), "the pad plugged in later plays within two seconds");
    check(keyboardJumps(), "with the pad plugged in, the keyboard still jumps");

    unplugPad();
    auto pulled = std::chrono::steady_clock::now();
    while (joystick != nullptr && secondsSince(pulled) < 2)
        playFrame();
    check(joystick == nullptr, "the game lets the pulled-out pad go within two seconds");
    check(keyboardJumps(), "with the pad pulled out, the keyboard still jumps");

    plugged = std::chrono::steady_clock::now();
    check(plugPad(), "the pad is plugged back in");
    check(padJumpsWithinTwoSeconds(plugged), "the pad plugged back plays within two seconds");
    check(!keyboardInUse(), "the prompts name the pad's buttons");
    unplugPad();
    pulled = std::chrono::steady_clock::now();
    while (joystick != nullptr && secondsSince(pulled) < 2)
        playFrame();
    check(keyboardInUse(), "with the pad pulled out, the prompts name the keys again");
    check(keyboardJumps(), "and the keyboard still jumps");

    shutDown();
    removeGameDir(dir);
    return failures == 0 ? 0 : 1;
}
