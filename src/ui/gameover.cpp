// gameover.cpp -- the screen that ends a game: the score, and for a score
// that earns a place, the three-letter name entry, then the high scores.
// The entry it makes in the table is scores/newentry.cpp's. Called by
// gameLoop.
#include "platform/platform.h"
#include "scores/scores.h"
#include "ui/ui.h"

char nextNameChar(char c)
{
    if (c == ' ')
        return 'A';
    if (c == 'Z')
        return ' ';
    return (char)(c + 1);
}

char previousNameChar(char c)
{
    if (c == ' ')
        return 'Z';
    if (c == 'A')
        return ' ';
    return (char)(c - 1);
}

static void showScoreWithoutPlace()
{
    std::stringstream text;
    text << "You scored: " << g_score;
    drawSolidText(text, font10, 105, 100, SDL_Color{0, 0, 0, 0});
    text << promptWords(promptContinueNoPlace);
    drawSolidText(text, font10, 105, 210, SDL_Color{255, 255, 255, 0});
    showFrame();
    int button;
    while ((button = waitForPress()) != buttonStart)
        stepVolume(button);
}

static void drawNameEntry(int cursor)
{
    const SDL_Color black = {0, 0, 0, 0};
    const SDL_Color lightGrey = {0xE5, 0xE5, 0xE5, 0};
    std::stringstream text;
    drawSprite(gameoverBitmap, screen, 0, 0, 0, 0, 320, 240);
    text << "You scored: " << g_score;
    drawSolidText(text, font10, 105, 70, black);
    text << "New high score!";
    drawSolidText(text, font10, 105, 90, black);
    text << "Enter name: ";
    drawSolidText(text, font10, 105, 110, black);
    for (int i = 0; i < 3; i++) {
        text << g_nameChars[i];
        drawShadedText(text, font20, 105 + 20 * i, 135, black, lightGrey);
    }
    // The letter being changed carries a second underscore, three pixels below.
    SDL_Surface* underscore = TTF_RenderText_Solid(font20, "_", black);
    apply_surface(107 + 20 * cursor, 141, underscore, screen);
    for (int i = 0; i < 3; i++)
        apply_surface(107 + 20 * i, 138, underscore, screen);
    SDL_FreeSurface(underscore);
    text << promptWords(promptNameEntry);
    drawSolidText(text, font10, 105, 205, SDL_Color{255, 255, 255, 0});
    showFrame();
}

// The longest the name entry rests between two of its passes, in ms; a
// press ends the rest at once.
static const Uint32 nameEntryRest = 1000;

// A typed letter takes the cursor's place and moves the cursor on (it
// stays on the last letter); the rubbing-out key blanks the letter under
// the cursor, or, when that is blank already, the one before it.
static void typeNameKey(char typed, int& cursor)
{
    if (typed == '\b') {
        if (g_nameChars[cursor] == ' ' && cursor > 0)
            cursor--;
        g_nameChars[cursor] = ' ';
        return;
    }
    g_nameChars[cursor] = typed;
    if (cursor < 2)
        cursor++;
}

// Up and down walk the letter under the cursor through blank, A-Z; left
// and right move the cursor, wrapping; START ends the entry. Where the
// target has letter keys, a name may also be typed.
static void enterName()
{
    int cursor = 0;
    for (;;) {
        drawNameEntry(cursor);
        SDL_Delay(15);
        if (!pollEvent()) {
            // The entry changes only with a press: it rests until one comes.
            restUntilEvent(nameEntryRest);
            continue;
        }
        if (char typed = typedNameKey(event)) {
            typeNameKey(typed, cursor);
            continue;
        }
        getEvent();
        if (joystickInfo[1] != 1)
            continue;
        switch (joystickInfo[0]) {
        case buttonUp: g_nameChars[cursor] = nextNameChar(g_nameChars[cursor]); break;
        case buttonDown: g_nameChars[cursor] = previousNameChar(g_nameChars[cursor]); break;
        case buttonLeft: cursor = (cursor + 2) % 3; break;
        case buttonRight: cursor = (cursor + 1) % 3; break;
        case buttonStart: return;
        default: stepVolume(joystickInfo[0]); break;
        }
    }
}

void gameOver()
{
    setMusicTempo(g_normTempo);
    drawSprite(gameoverBitmap, screen, 0, 0, 0, 0, 320, 240);
    if (scoreEarnsPlace()) {
        enterName();
        commitEntry();
    } else {
        showScoreWithoutPlace();
    }
    drawHighScore();
    g_finished = stateTitleMenu;
}
