// pause.cpp -- the pause screen: START resumes, L and R held together
// abandon the game; the level clock loses nothing to the pause, which
// rules/clock.cpp sees to. Called by getInput.
#include "platform/platform.h"
#include "rules/rules.h"
#include "ui/ui.h"

static void drawPauseScreen()
{
    std::stringstream text;
    drawColourWheel();
    text << "Paused";
    drawSolidText(text, font10, 140, 30, SDL_Color{255, 255, 255, 0});
    text << promptWords(promptGiveUp);
    drawSolidText(text, font10, 100, 220, SDL_Color{0, 0, 0, 0});
    drawItems();
    showFrame();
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

void pauseGame()
{
    Uint32 pauseStart = SDL_GetTicks();
    drawPauseScreen();
    if (waitForResumeOrQuit())
        g_finished = stateTitleMenu;
    correctClockForPause(pauseStart);
}
