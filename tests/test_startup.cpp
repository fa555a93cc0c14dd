// test_startup.cpp -- the course of the program: the splash and its three
// seconds, the first title menu and the start of a game, and the real
// binary starting up without a screen, its font, its music or a sound card;
// the first uses of pictures and glyphs paid at start-up.
#include "harness/harness.h"
#include "kit/target.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unistd.h>

class Splash : public ::testing::Test {
protected:
    static std::string dir;

    static void SetUpTestSuite()
    {
        dir = makeGameDir(dataDir(), {"graphics/compScreen.png"});
        savePicture(newPicture(320, 240, 60, 120, 30), dir + "/graphics/compScreen.png");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    void SetUp() override
    {
        ASSERT_EQ(chdir(dir.c_str()), 0);
        flushEvents();
        g_volume = 50;
    }
    void TearDown() override
    {
        flushEvents();
        fakeClockSetStep(1);
        g_volume = 20;
        ASSERT_EQ(chdir(workDir().c_str()), 0);
    }
};

std::string Splash::dir;

// The splash notes the time once, then reads it until 3000 ms have passed:
// the read that finds 2999 ms goes on, the one that finds 3000 ends it. On
// the handheld nothing else reads the clock in between.
TEST_F(Splash, HoldsForThreeSecondsOfTicks)
{
    if (desktopTarget)
        GTEST_SKIP() << "the desktop's splash rests between its reads (RestsUntilItsEnd)";
    struct Case {
        Uint32 msPerRead;
        Uint32 clockAfter;  // ms after the start: the last read, plus one step
    };
    const Case cases[] = {
        {1, 3000 + 1},
        {7, 3003 + 7},
        {2999, 5998 + 2999},
        {3000, 3000 + 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a read every " + std::to_string(c.msPerRead) + " ms");
        fakeClockSet(10000);
        fakeClockSetStep(c.msPerRead);
        displaySplash();
        EXPECT_EQ(fakeClockNow() - 10000, c.clockAfter);
    }
}

// On the desktop the splash sleeps in naps of 5 ms while nothing is
// pressed, the last one cut to the time left, and still ends with the
// first read that finds 3000 ms, or a few reads after it.
TEST_F(Splash, RestsUntilItsEnd)
{
    if (!desktopTarget)
        GTEST_SKIP() << "the handheld's splash never sleeps (HoldsForThreeSecondsOfTicks)";
    for (Uint32 msPerRead : {1u, 7u}) {
        SCOPED_TRACE("a read every " + std::to_string(msPerRead) + " ms");
        Uint32 slept = 0;
        fakeClockOnDelay([&](Uint32 ms) { slept += ms; });
        fakeClockSet(10000);
        fakeClockSetStep(msPerRead);
        displaySplash();
        fakeClockOnDelay(nullptr);
        Uint32 lasted = fakeClockNow() - 10000;
        EXPECT_GE(lasted, 3000u);
        EXPECT_LE(lasted, 3000u + 4 * msPerRead);
        // Each 5 ms nap costs the fake clock a read or two besides: a nap's
        // share of the time, not the whole, is slept.
        EXPECT_GE(slept * (5 + 2 * msPerRead), lasted * 5) << "the three seconds are slept";
    }
}

TEST_F(Splash, PressesDoNotShortenItAndVolumeWorks)
{
    for (int button : {buttonX, buttonStart, buttonSelect, buttonUp, buttonVolumeUp,
                       buttonVolumeUp, buttonVolumeDown})
        pressButton(button);
    pressKey(SDLK_RETURN);
    pressKey(SDLK_a);
    fakeClockSet(10000);
    displaySplash();
    if (desktopTarget) {
        EXPECT_GE(fakeClockNow() - 10000, 3000u);
        EXPECT_LE(fakeClockNow() - 10000, 3005u);
    } else {
        EXPECT_EQ(fakeClockNow() - 10000, 3001u);
    }
    EXPECT_EQ(pendingEvents(), 0) << "every press is taken by the splash";
    EXPECT_EQ(g_volume, 60);
    Uint16 splashColour = screenColour(60, 120, 30);
    EXPECT_EQ(countPixels(splashColour, 0, 0, 320, 240), 320 * 240);
}

class ProgramFlow : public ::testing::Test {
protected:
    void SetUp() override { flushEvents(); }
    void TearDown() override
    {
        flushEvents();
        g_finished = stateTitleMenu;
        g_difficulty = 0;
        g_level = 1;
        g_score = 0;
    }
};

TEST_F(ProgramFlow, SelectOnTheFirstMenuLeavesWithoutAGame)
{
    g_level = 7;
    g_score = 99;
    pushButton(buttonSelect, true);
    runTitleAndGames();
    EXPECT_EQ(g_finished, stateLeaving);
    EXPECT_EQ(g_level, 7) << "no level was set up";
    EXPECT_EQ(g_score, 99);
}

TEST_F(ProgramFlow, ANewGameStartsAtLevelOneWithSpentSlots)
{
    g_finished = stateTitleMenu;
    g_difficulty = 1;
    g_level = 6;
    g_score = 4500;
    for (int s = 0; s < 3; s++)
        g_item[s] = {itemPaint, slotHeld, 10 + s};
    startGame();
    EXPECT_EQ(g_finished, stateInGame);
    EXPECT_EQ(g_level, 1);
    EXPECT_EQ(g_score, 0);
    EXPECT_EQ(g_difficulty, 1) << "played as the menu left it";
    const int kinds[3] = {itemStopClock, itemStopClock, itemColourShift};
    for (int s = 0; s < 3; s++) {
        EXPECT_EQ(g_item[s].kind, kinds[s]) << "slot " << s;
        EXPECT_EQ(g_item[s].state, slotSpent) << "slot " << s;
        EXPECT_EQ(g_item[s].count, 10 + s) << "slot " << s << ": counts are left as they are";
    }
}

// The real binary, started in a directory like data/. Where it gets as far
// as the music's start-up lines, SIGTERM (the window closed) ends it.
TEST(GameBinary, StartsOrFailsClearly)
{
    struct Case {
        const char* what;
        std::set<std::string> without;
        std::vector<std::string> env;
        bool runsOn;             // reaches the music's lines and is then closed
        int status;
        std::string errNaming;   // a line on standard error holds this
        bool oneErrLine;
        std::string errNever;
    };
    // The desktop's message names the package that brings the font back;
    // the console has no packages.
    const std::string fontLine = desktopTarget
        ? "\"Vera.ttf\" (Bitstream Vera Sans, from the package ttf-bitstream-vera)"
        : "\"Vera.ttf\" (Bitstream Vera Sans, which belongs in the game's folder on the console)";
    const Case cases[] = {
        {"no video device", {}, {"SDL_VIDEODRIVER=nosuchdriver"}, false, 1, "", true, ""},
        {"no font", {"Vera.ttf"}, {}, false, 1, fontLine, false, desktopTarget ? "" : "package"},
        {"no music", {"myold64.mod"}, {}, true, 0, "myold64.mod", false, ""},
        {"a silent sound device", {}, {"SDL_AUDIODRIVER=dummy"}, true, 0, "", false,
         "colourtilt:"},
        // The library's own choice of output fails; the game goes on silently.
        {"no sound device at all", {},
         {"SDL_AUDIODRIVER=nosuchaudio", "PULSE_SERVER=unix:/nonexistent"}, true, 0,
         "Could not initialize sound, reason: ", false, "colourtilt:"},
    };
    const std::string musicLines = "Loaded module successfully?\nDriver\n------\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dir = makeGameDir(dataDir(), c.without);
        GameRun run = runGameBinary(dir, c.env, c.runsOn ? "Loader\n------\n" : "");
        std::filesystem::remove_all(dir);

        EXPECT_EQ(run.hung, "") << "the game hung: it was killed waiting for " << run.hung
                                << "\n" << run.out << run.err;
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        if (!c.errNaming.empty()) {
            EXPECT_NE(run.err.find(c.errNaming), std::string::npos) << run.err;
        }
        if (c.oneErrLine) {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_GT(run.err.size(), 20u) << "the line gives the media layer's reason";
        }
        if (!c.errNever.empty()) {
            EXPECT_EQ(run.err.find(c.errNever), std::string::npos) << run.err;
        }
        if (c.runsOn) {
            EXPECT_EQ(run.out.find(musicLines), 0u) << run.out;
            EXPECT_NE(run.out.find("\n\nLoader\n------\n"), std::string::npos) << run.out;
        } else if (c.status == 1 && c.errNaming.empty()) {
            EXPECT_EQ(run.out, "") << "nothing starts without a screen";
        }
    }
}

// Two rendered texts alike: size, palette and every pixel of every row.
static bool sameText(SDL_Surface* a, SDL_Surface* b)
{
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->BitsPerPixel != 8 ||
        b->format->BitsPerPixel != 8)
        return false;
    const SDL_Palette* pa = a->format->palette;
    const SDL_Palette* pb = b->format->palette;
    if (pa->ncolors != pb->ncolors ||
        std::memcmp(pa->colors, pb->colors, pa->ncolors * sizeof(SDL_Color)) != 0)
        return false;
    for (int y = 0; y < a->h; y++)
        if (std::memcmp((Uint8*)a->pixels + y * a->pitch, (Uint8*)b->pixels + y * b->pitch, a->w) != 0)
            return false;
    return true;
}

// Start-up's warm-up, on pictures and fonts just opened: every kept picture
// is run-length encoded for the screen, the screen is as black as the video
// mode gave it, and the texts render as they did before it.
TEST(FirstUses, ArePaidAtStartUpAndChangeNoPixel)
{
    closeImages();
    openImages();
    SDL_Surface* const pictures[] = {itemsBitmap,      squaresSurface, backgroundBitmap,
                                     playerBitmap,     snowflakeBitmap, crossBitmap,
                                     gameoverBitmap,   levelstartBitmap, scoresBitmap,
                                     meterBitmap,      inuseBitmap,    comboBitmap,
                                     itemtextBitmap};
    for (SDL_Surface* picture : pictures) {
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->flags & SDL_RLEACCEL) << "not yet encoded";
    }
    const SDL_Color black = {0, 0, 0, 0};
    const SDL_Color lightGrey = {0xE5, 0xE5, 0xE5, 0};
    SDL_Surface* scoreBefore = TTF_RenderText_Solid(font10, "score: 1290", black);
    SDL_Surface* goBefore = TTF_RenderText_Shaded(font20, "GO!", black, lightGrey);
    SDL_FillRect(screen, nullptr, 0);
    prepareFirstUses();
    for (SDL_Surface* picture : pictures)
        EXPECT_TRUE(picture->flags & SDL_RLEACCEL) << "encoded";
    EXPECT_EQ(countPixels(screenColour(0, 0, 0), 0, 0, 320, 240), 320 * 240);
    SDL_Surface* scoreAfter = TTF_RenderText_Solid(font10, "score: 1290", black);
    SDL_Surface* goAfter = TTF_RenderText_Shaded(font20, "GO!", black, lightGrey);
    EXPECT_TRUE(sameText(scoreBefore, scoreAfter));
    EXPECT_TRUE(sameText(goBefore, goAfter));
    for (SDL_Surface* text : {scoreBefore, goBefore, scoreAfter, goAfter})
        SDL_FreeSurface(text);
}

// --help and --version answer before the media layer starts: with a video
// driver that cannot start, the game would otherwise fail on its screen.
// --help wins wherever it stands; --version takes no value. The console
// reads no arguments at all: whatever it is given, it starts the game (on
// the driver that cannot start: the error exit, and the hand-over).
TEST(GameBinary, AnswersItsCommandLineWithoutAWindow)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string outStart;
        std::string errNaming;
    };
    const std::string usage = "Usage: colourtilt [--help] [--version]\n";
    const std::string version = std::string("colourtilt ") + COLOURTILT_VERSION + "\n";
    const std::string played = "cannot start the media layer";
    const std::vector<Case> desktopCases = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"--scale", "2", "-h"}, 0, usage, ""},
        {{"--version"}, 0, version, ""},
        {{"--colour"}, 2, "", "unknown argument \"--colour\""},
        {{"--help", "--version"}, 0, usage, ""},
        {{"--help", "--help"}, 0, usage, ""},
        {{"--fullscreen", "--help"}, 0, usage, ""},
        {{"--colour", "--help"}, 0, usage, ""},
        {{"--version", "x"}, 2, "", "--version takes no value, not \"x\""},
        {{"--fullscreen", "--version"}, 0, version, ""},
        {{"--scale"}, 2, "", "unknown argument \"--scale\"\n" + usage},
    };
    const std::vector<Case> consoleCases = {
        {{"--help"}, 1, "", played},
        {{"-h"}, 1, "", played},
        {{"--version"}, 1, "", played},
        {{"--colour"}, 1, "", played},
        {{"--version", "x"}, 1, "", played},
    };
    for (const Case& c : desktopTarget ? desktopCases : consoleCases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        std::string dir = makeGameDir(dataDir(), {});
        GameRun run = runGameBinary(dir, {"SDL_VIDEODRIVER=nosuchdriver"}, "", c.args);
        EXPECT_FALSE(std::filesystem::exists(dir + "/score.dat"));
        std::filesystem::remove_all(dir);
        EXPECT_EQ(run.exitStatus, c.status) << run.err;
        EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart) << run.out;
        if (c.outStart.empty()) {
            EXPECT_EQ(run.out, "");
        }
        if (c.errNaming.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.errNaming), std::string::npos) << run.err;
        }
    }
}
