// highscorescreen.cpp -- both high-score tables side by side, Normal on
// the left and Hard on the right, until START is pressed. Called by the
// title menu and by gameOver.
#include "platform/platform.h"
#include "ui/ui.h"

static void drawTable(std::stringstream& text, int firstPlace, int x)
{
    const SDL_Color black = {0, 0, 0, 0};
    for (int r = 0; r < 10; r++) {
        int i = firstPlace + r;
        int y = 50 + 15 * r;
        text << r + 1 << ":";
        drawSolidText(text, font10, x, y, black);
        // An empty name renders to nothing, and nothing is drawn.
        text << g_highScorers[i];
        drawSolidText(text, font10, x + 25, y, black);
        text << "L" << g_highLevels[i];
        drawSolidText(text, font10, x + 60, y, black);
        text << g_highScores[i];
        drawSolidText(text, font10, x + 90, y, black);
    }
}

static void drawHighScoreScreen()
{
    const SDL_Color black = {0, 0, 0, 0};
    const SDL_Color lightGrey = {0xE5, 0xE5, 0xE5, 0};
    std::stringstream text;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0xE5, 0xE5, 0xE5));
    text << "High Scores";
    drawShadedText(text, font20, 10, 10, black, lightGrey);
    text << "Normal";
    drawSolidText(text, font10, 10, 35, black);
    text << "Hard";
    drawSolidText(text, font10, 170, 35, black);
    drawTable(text, 0, 10);
    drawTable(text, 10, 170);
    text << promptWords(promptContinue);
    drawSolidText(text, font10, 10, 220, black);
    showFrame();
}

void drawHighScore()
{
    drawHighScoreScreen();
    int button;
    while ((button = waitForPress()) != buttonStart)
        stepVolume(button);
}
