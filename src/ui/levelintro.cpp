// levelintro.cpp -- the screens that open a level: the bonus wheel with
// the level's numbers, then READY for a second, then GO!. Called by
// startLevel (flow/levelstart.cpp).
#include "platform/platform.h"
#include "ui/ui.h"

static void writeIntroLines()
{
    TTF_Font* introFont = openFont(10);
    const SDL_Color white = {255, 255, 255, 0};
    std::stringstream text;
    text << "L" << g_level;
    drawSolidText(text, introFont, 152, 10, white);
    text << g_time / 1000 << " seconds on the clock";
    drawSolidText(text, introFont, 100, 25, white);
    text << "Bonuses available for this level:";
    drawSolidText(text, introFont, 80, 50, white);
    TTF_CloseFont(introFont);
    showFrame();
}

void showLevelIntro()
{
    writeIntroLines();
    // Any press goes on, a key that names no button too; volume stays here.
    while (stepVolume(waitForPress())) {
    }
}

void showReady()
{
    drawPlayScreen(false);
    g_goWord = 40;
    std::stringstream text;
    text << "READY";
    drawShadedText(text, font20, 252, 115, SDL_Color{0, 0, 0, 0}, SDL_Color{0xE5, 0xE5, 0xE5, 0});
    showFrame();
    // Presses in this second are used up here, volume excepted.
    Uint32 shown = SDL_GetTicks();
    for (Uint32 spent; (spent = SDL_GetTicks() - shown) < 1000;) {
        while (pollEvent()) {
            getEvent();
            if (joystickInfo[1] == 1)
                stepVolume(joystickInfo[0]);
        }
        restUntilEvent(1000 - spent);
    }
}

void showGo()
{
    drawPlayScreen(true);
    showFrame();
}
