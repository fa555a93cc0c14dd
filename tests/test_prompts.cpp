// test_prompts.cpp -- the prompts that name the console's buttons, per
// screen and per device pressed last: on the desktop the keyboard's keys
// while the keyboard is in use and the console's words while a pad is; on
// the handheld the console's words whatever was pressed. And the name
// entry typed on the desktop's keyboard: letters, the rubbing-out key and
// Enter, into score.dat; the handheld's stick only.
#include "harness/harness.h"
#include "kit/target.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const SDL_Color black = {0, 0, 0, 0};
const SDL_Color white = {255, 255, 255, 0};

enum Device { keyboard, pad };

// A press that does nothing on any screen but makes its device the one
// pressed last: Tab on the keyboard, the pad's button 1 (no console button).
void pressWith(Device device)
{
    if (device == keyboard)
        pushKey(SDLK_TAB, true);
    else
        pushButton(1, true);
    pollEvent();
}

// Every screen with a prompt, run to the end of its wait; `leave` are the
// presses that end it.
struct Screen {
    const char* what;
    void (*run)();
    std::vector<int> leave;
    int x, y;
    SDL_Color colour;
};

void runTitleMenu()
{
    g_finished = stateTitleMenu;
    loadMenu();
}

void runPause()
{
    startPlayAt(1, 0, 0);
    pauseGame();
}

void runGameOver()
{
    g_score = 0;
    gameOver();
}

void runNameEntry()
{
    g_score = 55;
    gameOver();
}

struct Row {
    const Screen* screen;
    Device device;
    const char* words;
};

}  // namespace

class Prompts : public ::testing::Test {
protected:
    void SetUp() override
    {
        flushEvents();
        fs::remove("score.dat");
        loadHighScores();
        for (int i = 0; i < 3; i++)
            g_nameChars[i] = ' ';
        g_difficulty = 0;
    }
    void TearDown() override
    {
        onLook(nullptr);
        flushEvents();
        fs::remove("score.dat");
        fs::remove("score.dat.lock");
        for (int i = 0; i < 3; i++)
            g_nameChars[i] = ' ';
        g_finished = stateTitleMenu;
    }
};

TEST_F(Prompts, EachScreenNamesTheButtonsOfTheDevicePressedLast)
{
    const Screen title = {"title menu", runTitleMenu, {buttonSelect}, 4, 223, black};
    const Screen paused = {"pause", runPause, {buttonStart}, 100, 220, black};
    const Screen scores = {"high scores", drawHighScore, {buttonStart}, 10, 220, black};
    const Screen noPlace = {"game over", runGameOver, {buttonStart, buttonStart}, 105, 210, white};
    const Screen naming = {"name entry", runNameEntry, {buttonStart, buttonStart}, 105, 205, white};
    const bool desk = desktopTarget;
    const Row rows[] = {
        {&title, keyboard, desk ? "High Scores: press Enter" : "High Scores: press START"},
        {&title, pad, "High Scores: press START"},
        {&paused, keyboard, desk ? "Press [ + ] to quit game" : "Press L+R to quit game"},
        {&paused, pad, "Press L+R to quit game"},
        {&scores, keyboard, desk ? "Press Enter to continue" : "Press START to continue"},
        {&scores, pad, "Press START to continue"},
        {&noPlace, keyboard, desk ? "Press Enter to continue" : "Press start to continue"},
        {&noPlace, pad, "Press start to continue"},
        {&naming, keyboard, desk ? "Type a name, then Enter" : "Press START to continue"},
        {&naming, pad, "Press START to continue"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.screen->what << ", "
                                          << (row.device == keyboard ? "keyboard" : "pad"));
        SetUp();
        bool shown = false;
        onLook([&] {
            shown = textDrawnAt(font10, row.words, row.screen->x, row.screen->y, row.screen->colour);
        });
        pressWith(row.device);
        pushLook();
        for (int button : row.screen->leave)
            pushButton(button, true);
        row.screen->run();
        EXPECT_TRUE(shown);
        EXPECT_EQ(pendingEvents(), 0);
        TearDown();
    }
}

// The title picture's bottom line of button chips: on the desktop's
// keyboard, the keys' words over a plain strip; with a pad, and on the
// handheld, the picture's own line.
TEST_F(Prompts, TheTitlePicturesKeyLineSpeaksTheDevicePressedLast)
{
    const char* keys = "x choose    Esc quit";
    int width = 0;
    TTF_SizeText(font10, keys, &width, nullptr);
    for (Device device : {keyboard, pad}) {
        SCOPED_TRACE(device == keyboard ? "keyboard" : "pad");
        bool keysShown = false, stripPlain = false;
        onLook([&] {
            keysShown = textDrawnAt(font10, keys, 316 - width, 223, black);
            Uint16 paper = screenColour(240, 236, 224);
            stripPlain = countPixels(paper, 0, 219, 3, 21) == 3 * 21;
        });
        pressWith(device);
        pushLook();
        pushButton(buttonSelect, true);
        runTitleMenu();
        bool desktopKeys = desktopTarget && device == keyboard;
        EXPECT_EQ(keysShown, desktopKeys);
        EXPECT_EQ(stripPlain, desktopKeys) << "the picture's gradient stands under the pad's words";
        onLook(nullptr);
    }
}

// Typed names: a letter goes under the cursor and moves it on, the
// rubbing-out key blanks the letter under the cursor or the one before,
// the arrows still walk and move; Enter ends the entry and the name is
// saved. The handheld has no letter keys: there, typing leaves the name
// and only the stick changes it.
TEST_F(Prompts, ANameIsTypedOnTheKeyboard)
{
    using namespace inputs;
    struct Case {
        const char* what;
        std::vector<Input> keys;
        const char* name;
        const char* handheldName;
    };
    const Case cases[] = {
        {"three letters", {key(SDLK_c), key(SDLK_a), key(SDLK_t)}, "CAT", "   "},
        {"a fourth letter replaces the third", {key(SDLK_c), key(SDLK_a), key(SDLK_t), key(SDLK_s)},
         "CAS", "   "},
        {"rubbed out, letter by letter",
         {key(SDLK_c), key(SDLK_a), key(SDLK_t), key(SDLK_BACKSPACE), key(SDLK_BACKSPACE),
          key(SDLK_o), key(SDLK_w)},
         "COW", "   "},
        {"the arrows after typing", {key(SDLK_b), key(SDLK_UP), key(SDLK_LEFT), key(SDLK_DOWN)},
         "AA ", "A Z"},
        {"the letters the console's buttons have", {key(SDLK_q), key(SDLK_x), key(SDLK_e)}, "QXE", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_score = 55;
        push(c.keys);
        push({key(SDLK_RETURN), key(SDLK_RETURN)});
        gameOver();
        std::string name = desktopTarget ? c.name : c.handheldName;
        EXPECT_EQ(std::string(g_nameChars, 3), name);
        std::ifstream saved("score.dat");
        std::string first;
        std::getline(saved, first);
        EXPECT_EQ(first, name) << "the first place of score.dat";
        EXPECT_EQ(pendingEvents(), 0);
        TearDown();
    }
}
