// pause.cpp -- the pause screen: START resumes, L and R held together
// abandon the game; the level clock loses nothing to the pause.
#include "platform/platform.h"
#include "rules/rules.h"
#include "ui/ui.h"

static void drawPauseScreen()
{
    std::stringstream text;
    drawColourWheel();
    text << "Paused";
    drawSolidText(text, font10, 140, 30, SDL_Color{255, 255, 255, 0});
    text << "Press L+R to quit game";
    drawSolidText(text, font10, 100, 220, SDL_Color{0, 0, 0, 0});
    drawItems();
    SDL_Flip(screen);
}

// Waits until START or both shoulders; L or R held from before the pause
// count only once pressed again. True when the game was abandoned.
static bool waitForResumeOrQuit()
{
    bool lHeld = false, rHeld = false;
    for (;;) {
        waitEvent();
        getEvent();
        int button = joystickInfo[0];
        if (joystickInfo[1] == 1) {
            stepVolume(button);
            if (button == buttonL)
                lHeld = true;
            if (button == buttonR)
                rHeld = true;
        } else if (joystickInfo[1] == 0) {
            if (button == buttonL)
                lHeld = false;
            if (button == buttonR)
                rHeld = false;
        }
        if (lHeld && rHeld)
            return true;
        if (joystickInfo[1] == 1 && button == buttonStart)
            return false;
    }
}

// The pause is not played time, nor does it use up a clock hold's
// allowance. An item counts its allowance from its own start, already
// taken when its hold is only asked for (1), so that allowance grows too,
// or a pause in that frame would use the hold up. A hold whose release is
// already asked for (3) still ends by counting from its start, so its
// start moves too, or the pause would be given back to the player twice.
static void correctClockForPause(Uint32 pauseStart)
{
    Uint32 paused = SDL_GetTicks() - pauseStart;
    g_startTime += paused;
    if (g_paused == 1 || g_paused == 2)
        g_stopClockMaxTime += (int)paused;
    if (g_paused == 2 || g_paused == 3)
        g_pauseTime += paused;
}

void pauseGame()
{
    Uint32 pauseStart = SDL_GetTicks();
    drawPauseScreen();
    if (waitForResumeOrQuit())
        g_finished = stateTitleMenu;
    correctClockForPause(pauseStart);
}
