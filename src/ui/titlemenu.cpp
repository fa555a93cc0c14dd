// titlemenu.cpp -- the studio splash, and the title menu with its
// difficulty switch, help pages and high scores.
#include "platform/platform.h"
#include "ui/ui.h"

void displaySplash()
{
    SDL_Surface* splash = load_image("graphics/compScreen.png");
    drawSprite(splash, screen, 0, 0, 0, 0, 320, 240);
    showFrame();
    SDL_FreeSurface(splash);
    // Three seconds whatever is pressed; only the volume buttons act.
    Uint32 shown = SDL_GetTicks();
    for (Uint32 spent; (spent = SDL_GetTicks() - shown) < 3000;) {
        if (pollEvent()) {
            getEvent();
            if (joystickInfo[1] == 1)
                stepVolume(joystickInfo[0]);
        } else {
            restUntilEvent(3000 - spent);
        }
    }
}

// What one visit of the title menu loads, and frees again on the way out.
struct MenuPictures {
    SDL_Surface* title;
    SDL_Surface* selector;
    SDL_Surface* marker;
    SDL_Surface* help[3];
    TTF_Font* font;
    // The high scores' hint, rendered again when its words change.
    const char* hintWords;
    SDL_Surface* hint;
};

enum { entryStart = 0, entryDifficulty = 1, entryHelp = 2 };

// The longest the title menu rests between two of its passes, in ms; a
// press ends the rest at once.
static const Uint32 menuRest = 1000;

static MenuPictures openMenu()
{
    MenuPictures menu;
    menu.title = load_image("graphics/titleScreen.png");
    menu.selector = load_image("graphics/selector.png");
    menu.marker = load_image("graphics/selector2.png");
    menu.help[0] = load_image("graphics/helpScreen.png");
    menu.help[1] = load_image("graphics/helpScreen2.png");
    menu.help[2] = load_image("graphics/helpScreen3.png");
    menu.font = openFont(10);
    menu.hintWords = nullptr;
    menu.hint = nullptr;
    return menu;
}

static void closeMenu(MenuPictures& menu)
{
    SDL_FreeSurface(menu.title);
    SDL_FreeSurface(menu.selector);
    SDL_FreeSurface(menu.marker);
    for (SDL_Surface* page : menu.help)
        SDL_FreeSurface(page);
    SDL_FreeSurface(menu.hint);
    TTF_CloseFont(menu.font);
}

// The picture's bottom strip: where the target has words of its own for
// the picture's button chips, they are drawn over a plain strip, the
// hint's beside them at the right.
static void drawBottomLine(MenuPictures& menu)
{
    const SDL_Color black = {0, 0, 0, 0};
    const char* words = promptWords(promptHighScores);
    if (words != menu.hintWords) {
        SDL_FreeSurface(menu.hint);
        menu.hint = TTF_RenderText_Solid(menu.font, words, black);
        menu.hintWords = words;
    }
    if (const char* keys = promptWords(promptTitleKeys)) {
        SDL_Rect strip = {0, 219, 320, 21};
        SDL_FillRect(screen, &strip, SDL_MapRGB(screen->format, 240, 236, 224));
        int width = 0;
        TTF_SizeText(menu.font, keys, &width, nullptr);
        std::stringstream text;
        text << keys;
        drawSolidText(text, menu.font, 316 - width, 223, black);
    }
    apply_surface(4, 223, menu.hint, screen);
}

static void drawMenu(MenuPictures& menu, int entry)
{
    static const int selectorPlace[3][2] = {{112, 121}, {32, 153}, {112, 185}};
    drawSprite(menu.title, screen, 0, 0, 0, 0, 320, 240);
    drawBottomLine(menu);
    drawSprite(menu.selector, screen, 0, 0, selectorPlace[entry][0], selectorPlace[entry][1], 16, 23);
    drawSprite(menu.marker, screen, 0, 0, g_difficulty == 0 ? 112 : 208, 160, 16, 16);
    showFrame();
}

// Any press turns a page, the volume buttons too.
static void showHelpPages(const MenuPictures& menu)
{
    for (SDL_Surface* page : menu.help) {
        drawSprite(page, screen, 0, 0, 0, 0, 320, 240);
        showFrame();
        waitForPress();
    }
}

void loadMenu()
{
    g_difficulty = 0;
    MenuPictures menu = openMenu();
    int entry = entryStart;
    for (;;) {
        drawMenu(menu, entry);
        if (!pollEvent()) {
            // Nothing changes the menu but a press: it rests until one comes.
            restUntilEvent(menuRest);
            continue;
        }
        getEvent();
        if (joystickInfo[1] != 1)
            continue;
        int button = joystickInfo[0];
        stepVolume(button);
        if (button == buttonUp)
            entry = (entry + 2) % 3;
        else if (button == buttonDown)
            entry = (entry + 1) % 3;
        else if ((button == buttonLeft || button == buttonRight) && entry == entryDifficulty)
            g_difficulty = (g_difficulty + 1) % 2;
        else if (button == buttonStart)
            drawHighScore();
        else if (button == buttonSelect) {
            g_finished = stateLeaving;
            break;
        } else if (button == buttonX && entry == entryStart)
            break;
        else if (button == buttonX && entry == entryHelp)
            showHelpPages(menu);
    }
    closeMenu(menu);
}
