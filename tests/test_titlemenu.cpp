// test_titlemenu.cpp -- the title menu: the selector and its wrap, the
// difficulty switch, the help pages, the high scores and the two ways out.
//
// The menu runs on pictures of plain colours made here, so that where the
// selector and the marker stand can be read off the screen whatever the
// game's own artwork looks like.
#include "harness/harness.h"

#include <filesystem>
#include <unistd.h>

namespace {

struct Place {
    int x, y;
};
const Place selectorPlaces[3] = {{112, 121}, {32, 153}, {112, 185}};
const Place markerPlaces[2] = {{112, 160}, {208, 160}};
const int selectorW = 16, selectorH = 23, markerSize = 16;

// One thing the player does, pushed into the queue before the menu runs.
using namespace inputs;

// Every pixel of the screen's w x h rectangle at (sx, sy) is the pixel of
// `picture` at (px, py) and on.
bool showsPicture(SDL_Surface* picture, int px, int py, int sx, int sy, int w, int h)
{
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            if (pixelAt(sx + i, sy + j) != surfacePixel(picture, px + i, py + j))
                return false;
    return true;
}

}  // namespace

class TitleMenu : public ::testing::Test {
protected:
    static std::string dir;
    static SDL_Surface* title;
    static SDL_Surface* selector;
    static SDL_Surface* marker;
    // Menu presses that leave it; the spares keep a faulty menu from
    // waiting forever and show how many presses it took.
    static constexpr int spareSelects = 4;

    static void SetUpTestSuite()
    {
        dir = makeGameDir(dataDir(), {"graphics/titleScreen.png", "graphics/selector.png",
                                      "graphics/selector2.png", "graphics/helpScreen.png",
                                      "graphics/helpScreen2.png", "graphics/helpScreen3.png"});
        savePicture(newPicture(320, 240, 40, 80, 160), dir + "/graphics/titleScreen.png");
        // Only the top-left part of each is the selector or marker; the
        // green beyond must never reach the screen.
        SDL_Surface* arrow = newPicture(24, 30, 40, 200, 40);
        paintBox(arrow, 0, 0, selectorW, selectorH, 200, 40, 40);
        savePicture(arrow, dir + "/graphics/selector.png");
        SDL_Surface* star = newPicture(24, 24, 40, 200, 40);
        paintBox(star, 0, 0, markerSize, markerSize, 240, 220, 40);
        savePicture(star, dir + "/graphics/selector2.png");
        savePicture(newPicture(320, 240, 90, 0, 0), dir + "/graphics/helpScreen.png");
        savePicture(newPicture(320, 240, 0, 90, 0), dir + "/graphics/helpScreen2.png");
        savePicture(newPicture(320, 240, 0, 0, 90), dir + "/graphics/helpScreen3.png");
        title = load_image((dir + "/graphics/titleScreen.png").c_str());
        selector = load_image((dir + "/graphics/selector.png").c_str());
        marker = load_image((dir + "/graphics/selector2.png").c_str());
    }

    static void TearDownTestSuite()
    {
        SDL_FreeSurface(title);
        SDL_FreeSurface(selector);
        SDL_FreeSurface(marker);
        std::filesystem::remove_all(dir);
    }

    void SetUp() override
    {
        ASSERT_TRUE(title && selector && marker);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        flushEvents();
        g_finished = stateTitleMenu;
        g_difficulty = 0;
        g_volume = 50;
    }

    void TearDown() override
    {
        flushEvents();
        g_finished = stateTitleMenu;
        g_difficulty = 0;
        g_volume = 20;
        ASSERT_EQ(chdir(workDir().c_str()), 0);
    }

    static void pushSpareSelects()
    {
        for (int i = 0; i < spareSelects; i++)
            pushButton(buttonSelect, true);
    }

    // The entry whose place shows the selector (and only its top-left
    // 16 x 23), the two others showing the title: 0-2, or -1 for anything else.
    static int selectedEntry()
    {
        int found = -1;
        for (int e = 0; e < 3; e++) {
            Place p = selectorPlaces[e];
            bool arrow = showsPicture(selector, 0, 0, p.x, p.y, selectorW, selectorH) &&
                         showsPicture(title, p.x + selectorW, p.y, p.x + selectorW, p.y, 8, 30) &&
                         showsPicture(title, p.x, p.y + selectorH, p.x, p.y + selectorH, 16, 7);
            bool plain = showsPicture(title, p.x, p.y, p.x, p.y, selectorW, selectorH);
            if (arrow && found == -1)
                found = e;
            else if (!plain)
                return -1;
        }
        return found;
    }

    // 0 when the marker stands on Normal, 1 on Hard, -1 for anything else.
    static int markedDifficulty()
    {
        int found = -1;
        for (int d = 0; d < 2; d++) {
            Place p = markerPlaces[d];
            bool star = showsPicture(marker, 0, 0, p.x, p.y, markerSize, markerSize) &&
                        showsPicture(title, p.x + markerSize, p.y, p.x + markerSize, p.y, 8, 24);
            bool plain = showsPicture(title, p.x, p.y, p.x, p.y, markerSize, markerSize);
            if (star && found == -1)
                found = d;
            else if (!plain)
                return -1;
        }
        return found;
    }
};

std::string TitleMenu::dir;
SDL_Surface* TitleMenu::title = nullptr;
SDL_Surface* TitleMenu::selector = nullptr;
SDL_Surface* TitleMenu::marker = nullptr;

// After the presses the player leaves with SELECT; the menu's last picture
// then shows where the presses left the selector and the marker.
TEST_F(TitleMenu, PressesMoveTheSelectorAndSwitchTheDifficulty)
{
    struct Case {
        const char* what;
        int difficultyBefore;
        std::vector<Input> inputs;
        int entry;
        int difficulty;
        int volume;
    };
    const Case cases[] = {
        {"nothing pressed", 0, {}, 0, 0, 50},
        {"a Hard game before: the menu opens on Normal", 1, {}, 0, 0, 50},
        {"down", 0, {press(buttonDown)}, 1, 0, 50},
        {"down twice", 0, {press(buttonDown), press(buttonDown)}, 2, 0, 50},
        {"down from help wraps to start", 0,
         {press(buttonDown), press(buttonDown), press(buttonDown)}, 0, 0, 50},
        {"up from start wraps to help", 0, {press(buttonUp)}, 2, 0, 50},
        {"up twice", 0, {press(buttonUp), press(buttonUp)}, 1, 0, 50},
        {"cursor keys act as the stick", 0, {key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_UP)}, 1, 0,
         50},
        {"releases do nothing", 0, {release(buttonDown), release(buttonUp), release(buttonX)}, 0,
         0, 50},
        {"an unnamed key, a diagonal and the stick press do nothing", 0,
         {key(SDLK_a), press(3), press(18)}, 0, 0, 50},
        {"left on start changes nothing", 0, {press(buttonLeft)}, 0, 0, 50},
        {"right on help changes nothing", 0, {press(buttonUp), press(buttonRight)}, 2, 0, 50},
        {"left on difficulty: Hard", 0, {press(buttonDown), press(buttonLeft)}, 1, 1, 50},
        {"right on difficulty: Hard", 0, {press(buttonDown), press(buttonRight)}, 1, 1, 50},
        {"left then right: Normal again", 0,
         {press(buttonDown), press(buttonLeft), press(buttonRight)}, 1, 0, 50},
        {"the keyboard's right arrow switches too", 0, {key(SDLK_DOWN), key(SDLK_RIGHT)}, 1, 1,
         50},
        {"Hard stays while the selector moves on", 0,
         {press(buttonDown), press(buttonRight), press(buttonDown)}, 2, 1, 50},
        {"X on difficulty does nothing", 0, {press(buttonDown), press(buttonX)}, 1, 0, 50},
        // The down pressed on the high-score screen must not reach the menu.
        {"START shows the high scores and comes back to the same entry", 0,
         {press(buttonDown), press(buttonRight), press(buttonStart), press(buttonDown),
          press(buttonStart)},
         1, 1, 50},
        {"volume buttons step the music and move nothing", 0,
         {press(buttonVolumeUp), press(buttonVolumeUp), press(buttonVolumeDown)}, 0, 0, 60},
        {"volume up at the top stays at the top", 0,
         {press(buttonVolumeUp), press(buttonVolumeUp), press(buttonVolumeUp),
          press(buttonVolumeUp), press(buttonVolumeUp), press(buttonVolumeUp),
          press(buttonVolumeUp), press(buttonVolumeUp)},
         0, 0, 120},
    };
    const SDL_Color black = {0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flushEvents();
        g_finished = stateTitleMenu;
        g_difficulty = c.difficultyBefore;
        g_volume = 50;
        // The hint, in the words of the device pressed last, is up before
        // SELECT leaves.
        bool hintShown = false;
        onLook([&] { hintShown = textDrawnAt(font10, promptWords(promptHighScores), 4, 223, black); });
        push(c.inputs);
        pushLook();
        pushSpareSelects();
        loadMenu();
        EXPECT_EQ(g_finished, stateLeaving);
        EXPECT_EQ(pendingEvents(), spareSelects - 1) << "the first SELECT leaves the menu";
        EXPECT_EQ(selectedEntry(), c.entry);
        EXPECT_EQ(markedDifficulty(), c.difficulty);
        EXPECT_EQ(g_difficulty, c.difficulty);
        EXPECT_EQ(g_volume, c.volume);
        EXPECT_TRUE(hintShown);
    }
    onLook(nullptr);
}

TEST_F(TitleMenu, XOnStartGameLeavesToPlay)
{
    push({press(buttonDown), press(buttonRight), press(buttonUp), press(buttonX)});
    pushSpareSelects();
    loadMenu();
    EXPECT_EQ(g_finished, stateTitleMenu) << "the caller starts a game";
    EXPECT_EQ(g_difficulty, 1) << "the game is played at the difficulty chosen";
    EXPECT_EQ(pendingEvents(), spareSelects);
}

// Any press turns a page: keys the game has no use for, the volume buttons
// (which leave the volume alone here), a button the console has but the
// game never names, A and SELECT.
TEST_F(TitleMenu, AnyPressTurnsAHelpPage)
{
    push({press(buttonDown), press(buttonDown), press(buttonX)});
    push({key(SDLK_a), release(buttonVolumeUp), press(buttonVolumeUp), release(buttonVolumeUp),
          press(buttonVolumeDown)});
    // Back on the menu, on help: the pages again.
    push({press(buttonX)});
    push({press(18), press(buttonA), press(buttonSelect)});
    pushSpareSelects();
    loadMenu();
    EXPECT_EQ(g_finished, stateLeaving);
    EXPECT_EQ(pendingEvents(), spareSelects - 1);
    EXPECT_EQ(g_volume, 50);
    EXPECT_EQ(selectedEntry(), 2) << "after the third page the selector stands on help";
}

using TitleMenuDeathTest = TitleMenu;

TEST_F(TitleMenuDeathTest, ClosingTheWindowLeavesWithStatusZero)
{
    struct Case {
        const char* what;
        std::vector<Input> before;
    };
    const Case cases[] = {
        {"on the title menu", {press(buttonDown)}},
        {"on a help page", {press(buttonUp), press(buttonX), key(SDLK_a)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                removeAtExit(workDir());
                removeAtExit(dir);
                push(c.before);
                SDL_Event quit = {};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                loadMenu();
                std::fprintf(stderr, "the menu went on after the window closed\n");
                std::exit(7);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(TitleMenuDeathTest, WithoutItsFontTheMenuLeavesWithStatusOne)
{
    std::string noFont = makeGameDir(dataDir(), {"Vera.ttf"});
    EXPECT_EXIT(
        {
            removeAtExit(workDir());
            removeAtExit(dir);
            removeAtExit(noFont);
            if (chdir(noFont.c_str()) != 0)
                std::exit(9);
            pushButton(buttonSelect, true);
            loadMenu();
            std::exit(7);
        },
        ::testing::ExitedWithCode(1), "Vera\\.ttf");
    std::filesystem::remove_all(noFont);
}
