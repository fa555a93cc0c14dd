// playscreen.cpp -- the whole play screen put together from the playfield
// and the side panel, and a step of the random walk shown as a frame.
#include "platform/platform.h"
#include "ui/ui.h"

void drawPlayScreen(bool withScorePanel)
{
    drawBackground();
    drawGrid(g_offX, g_offY);
    drawPlayer();
    drawMenuImage();
    drawSnowflake();
    drawItems();
    drawLevelText();
    if (withScorePanel)
        drawScoreText();
}

void showWalkStep()
{
    SDL_Delay(20);
    drawPlayScreen(true);
    showFrame();
    if (pollEvent()) {
        getEvent();
        if (joystickInfo[1] == 1)
            stepVolume(joystickInfo[0]);
    }
}
