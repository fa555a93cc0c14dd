// test_levelsetup.cpp -- a level's set-up from its intro to its first
// frame: the items dealt and the grid filled from the tick counter, the
// level's time and goal, the intro that waits for a press, the READY
// second, and startLevel end to end as a player goes through it.
#include "harness/harness.h"
#include "harness/spritecheck.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

static const SDL_Color black = {0, 0, 0, 0};
static const SDL_Color white = {255, 255, 255, 0};
static const SDL_Color lightGrey = {0xE5, 0xE5, 0xE5, 0};

using Grid = std::vector<int>;

static Grid grid()
{
    Grid g;
    for (int x = 0; x < 64; x++)
        for (int y = 0; y < 64; y++)
            g.push_back(g_grid[x][y]);
    return g;
}

static std::array<int, 6> items()
{
    std::array<int, 6> deal;
    std::copy(g_items, g_items + 6, deal.begin());
    return deal;
}

static bool isPermutation(const std::array<int, 6>& deal)
{
    std::array<int, 6> sorted = deal;
    std::sort(sorted.begin(), sorted.end());
    return sorted == std::array<int, 6>{0, 1, 2, 3, 4, 5};
}

TEST(LevelIntroDeathTest, WithoutItsFontTheIntroLeavesWithAClearError)
{
    EXPECT_EXIT(
        {
            removeAtExit(workDir());
            std::string noFont = makeGameDir(dataDir(), {"Vera.ttf"});
            removeAtExit(noFont);
            if (chdir(noFont.c_str()) == 0)
                showLevelIntro();
        },
        ::testing::ExitedWithCode(1), "Vera\\.ttf");
}

TEST(LevelValues, FollowTheLevelNumberAlone)
{
    const struct {
        int level, time, goal;
    } table[] = {
        {1, 80000, 32},  {2, 75000, 35},  {12, 25000, 65}, {13, 20000, 68},
        {14, 20000, 71}, {15, 20000, 74}, {17, 20000, 80}, {100, 20000, 329},
    };
    for (const auto& t : table) {
        for (int difficulty : {0, 1}) {
            g_difficulty = difficulty;
            g_level = t.level;
            g_timeLeft = 123;
            setLevelValues();
            EXPECT_EQ(g_time, t.time) << "level " << t.level;
            EXPECT_EQ(g_timeLeft, t.time) << "level " << t.level;
            EXPECT_EQ(g_scoreNeeded, t.goal) << "level " << t.level;
        }
    }
    g_difficulty = 0;
}

TEST(Items, StayAPermutationHoweverOftenTheyAreShuffled)
{
    std::set<std::array<int, 6>> deals;
    for (Uint32 n = 0; n < 500; n++) {
        fakeClockSet(1000 + 7919 * n);
        randomizeItems();
        ASSERT_TRUE(isPermutation(items())) << "after " << n + 1 << " shuffles";
        deals.insert(items());
    }
    EXPECT_GT(deals.size(), 100u);
}

TEST(Items, AreShuffledFromTheirCurrentOrderWithTheTickAsSeed)
{
    const std::array<int, 6> identity = {0, 1, 2, 3, 4, 5};
    const std::array<int, 6> order = {3, 5, 0, 1, 4, 2};
    std::copy(identity.begin(), identity.end(), g_items);
    fakeClockSet(777777);
    randomizeItems();
    const std::array<int, 6> moved = items();
    // The same tick, whatever was drawn since, moves the same places.
    std::copy(order.begin(), order.end(), g_items);
    for (int n = 0; n < 13; n++)
        rand();
    fakeClockSet(777777);
    randomizeItems();
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(g_items[k], order[moved[k]]) << "place " << k;
}

TEST(Grid, IsFilledFromTheTickAndHoldsAllSixColours)
{
    fakeClockSet(424242);
    randomizeGrid();
    const Grid first = grid();
    for (int n = 0; n < 99; n++)
        rand();
    fakeClockSet(424242);
    randomizeGrid();
    EXPECT_EQ(grid(), first) << "the same tick deals the same grid";
    fakeClockSet(424243);
    randomizeGrid();
    EXPECT_NE(grid(), first);

    int count[6] = {};
    for (int c : first) {
        ASSERT_GE(c, 0);
        ASSERT_LE(c, 5);
        count[c]++;
    }
    // 4096 squares: about 683 of each colour.
    for (int c = 0; c < 6; c++) {
        EXPECT_GT(count[c], 550) << "colour " << c;
        EXPECT_LT(count[c], 820) << "colour " << c;
    }
}

// Queues all the events at once, as one batch.
static void queue(std::vector<SDL_Event> events)
{
    SDL_PeepEvents(events.data(), (int)events.size(), SDL_ADDEVENT, 0);
}

static SDL_Surface* withTexts(SDL_Surface* before, TTF_Font* font, SDL_Color colour,
                              const std::vector<std::pair<std::string, std::pair<int, int>>>& texts)
{
    SDL_Surface* expected = SDL_ConvertSurface(before, before->format, SDL_SWSURFACE);
    for (const auto& t : texts) {
        SDL_Surface* rendered = TTF_RenderText_Solid(font, t.first.c_str(), colour);
        SDL_Rect at = {(Sint16)t.second.first, (Sint16)t.second.second, 0, 0};
        SDL_BlitSurface(rendered, nullptr, expected, &at);
        SDL_FreeSurface(rendered);
    }
    return expected;
}

// The intro's three lines, in white, over `before`: mismatches of the
// screen's top 70 rows, where they stand.
static int introLinesMismatches(SDL_Surface* before, int level, int seconds)
{
    SDL_Surface* expected =
        withTexts(before, font10, white,
                  {{"L" + std::to_string(level), {152, 10}},
                   {std::to_string(seconds) + " seconds on the clock", {100, 25}},
                   {"Bonuses available for this level:", {80, 50}}});
    int mismatches = changedPixels(expected, 0, 0, 320, 70);
    SDL_FreeSurface(expected);
    return mismatches;
}

TEST(LevelIntro, ShowsTheLevelAndItsSecondsThenWaitsForAnyPressButVolume)
{
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        int volumeStep;  // in steps of 10
    } table[] = {
        {"a press of A goes on", {buttonEvent(buttonA, true)}, 0},
        {"volume presses and releases leave it up",
         {buttonEvent(buttonVolumeUp, true), buttonEvent(buttonVolumeUp, false),
          buttonEvent(buttonVolumeDown, true), buttonEvent(buttonVolumeDown, false),
          buttonEvent(buttonVolumeUp, true), buttonEvent(buttonVolumeUp, true), buttonEvent(buttonB, true)},
         2},
        {"releases and other events leave it up",
         {buttonEvent(buttonX, false), otherEvent(SDL_MOUSEMOTION), otherEvent(SDL_ACTIVEEVENT),
          keyEvent(SDLK_x, false), buttonEvent(buttonStart, true)},
         0},
        {"a key that names no button goes on", {keyEvent(SDLK_a, true)}, 0},
        {"so does the stick", {buttonEvent(buttonDown, false), buttonEvent(buttonDown, true)}, 0},
    };
    const struct {
        int level, seconds;
    } levels[] = {{1, 80}, {13, 20}, {14, 20}};
    for (const auto& t : table) {
        for (const auto& l : levels) {
            flushEvents();
            g_level = l.level;
            setLevelValues();
            g_volume = 50;
            drawColourWheel();
            SDL_Surface* before = copyOfScreen();
            queue(t.events);
            // What follows the press is left for whatever comes next.
            queue({buttonEvent(buttonY, true)});
            showLevelIntro();
            EXPECT_EQ(pendingEvents(), 1) << t.what;
            EXPECT_EQ(g_volume, 50 + 10 * t.volumeStep) << t.what;
            EXPECT_EQ(introLinesMismatches(before, l.level, l.seconds), 0)
                << t.what << ", level " << l.level;
            EXPECT_NE(introLinesMismatches(before, l.level + 1, l.seconds), 0);
            SDL_FreeSurface(before);
        }
    }
    flushEvents();
    g_volume = 20;
}

TEST(Ready, HoldsOneSecondAndUsesUpThePressesButVolume)
{
    flushEvents();
    startPlayAt(3, 0, 4);
    g_volume = 50;
    g_goWord = 0;
    g_item[0] = ItemSlot{itemLongJump, slotHeld, 0};
    queue({buttonEvent(buttonX, true), buttonEvent(buttonLeft, true), buttonEvent(buttonY, true),
           buttonEvent(buttonStart, true), keyEvent(SDLK_x, true), buttonEvent(buttonVolumeUp, true),
           buttonEvent(buttonVolumeUp, false), buttonEvent(buttonX, false)});
    const Uint32 start = fakeClockNow();
    showReady();
    const Uint32 held = fakeClockNow() - start;
    EXPECT_GE(held, 1000u);
    EXPECT_LE(held, 1010u);
    EXPECT_EQ(pendingEvents(), 0);
    EXPECT_EQ(g_volume, 60);
    EXPECT_EQ(g_player.column, 31);
    EXPECT_EQ(g_player.row, 31);
    EXPECT_EQ(g_player.facing, dirDown);
    EXPECT_EQ(g_item[0].state, slotHeld);
    EXPECT_EQ(g_goWord, 40);
    // The first picture of play, with READY and without the score panel.
    EXPECT_TRUE(shadedTextDrawnAt(font20, "READY", 252, 115, black, lightGrey));
    EXPECT_FALSE(textDrawnAt(font10, "score:", 260, 100, black));
    EXPECT_TRUE(shadedTextDrawnAt(font20, "70", 245, 65, black, lightGrey));
    EXPECT_TRUE(shadedTextDrawnAt(font20, "L3", 280, 65, black, lightGrey));
    SDL_Surface* now = copyOfScreen();
    EXPECT_EQ(spriteMismatches(now, squaresSurface, 16 * 4, 0, 96, 96, 16, 16), 0);
    SDL_FreeSurface(now);

    showGo();
    EXPECT_TRUE(shadedTextDrawnAt(font20, "GO!", 265, 115, black, lightGrey));
    EXPECT_FALSE(shadedTextDrawnAt(font20, "READY", 252, 115, black, lightGrey));
    g_volume = 20;
}

// What a player sees and does on the intro. The game blocks in its event
// wait there, so that nothing but the events given it can move it on; two
// looks taken from that wait see the screen and the grid as they stand.
struct IntroWatch {
    SDL_Surface* firstLine = nullptr;  // "L<level>" in white, rendered beforehand
    Uint32 pressTick = 0;
    int looks = 0;
    bool sawIntro = false;
    bool gridUntouchedAtIntro = false;
    bool gridUntouchedAfterWaiting = false;
    bool clockStoodStill = false;
    Uint32 clockAtIntro = 0;
    int volumeWhileWaiting = -1;
    std::vector<Uint16> introScreen;
};

static const int gridSentinel = 9;

static bool gridUntouched()
{
    for (auto& column : g_grid)
        for (int c : column)
            if (c != gridSentinel)
                return false;
    return true;
}

// True when every pixel of the rendered line stands white on the screen.
static bool firstLineShown(SDL_Surface* line)
{
    const Uint16 whiteOnScreen = screenColour(255, 255, 255);
    for (int y = 0; y < line->h; y++) {
        const Uint8* row = (const Uint8*)line->pixels + y * line->pitch;
        for (int x = 0; x < line->w; x++)
            if (row[x] != line->format->colorkey && pixelAt(152 + x, 10 + y) != whiteOnScreen)
                return false;
    }
    return true;
}

// The first look comes as the intro starts waiting, the second after the
// presses and events that must not end it; then the press that goes on,
// taken at pressTick, and presses for the READY second in the same batch.
static void queueIntroInputs(IntroWatch& w)
{
    onLook([&w] {
        if (++w.looks == 1) {
            w.sawIntro = firstLineShown(w.firstLine);
            w.gridUntouchedAtIntro = gridUntouched();
            w.clockAtIntro = fakeClockNow();
            return;
        }
        w.gridUntouchedAfterWaiting = gridUntouched();
        w.clockStoodStill = fakeClockNow() == w.clockAtIntro;
        w.volumeWhileWaiting = g_volume;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++)
                w.introScreen.push_back(pixelAt(x, y));
        fakeClockSet(w.pressTick);
    });
    pushLook();
    queue({buttonEvent(buttonVolumeUp, true), buttonEvent(buttonVolumeUp, false),
           otherEvent(SDL_MOUSEMOTION), buttonEvent(buttonX, false), keyEvent(SDLK_a, false),
           buttonEvent(buttonVolumeUp, true), buttonEvent(buttonVolumeUp, false)});
    pushLook();
    queue({buttonEvent(buttonB, true), buttonEvent(buttonB, false), buttonEvent(buttonLeft, true),
           buttonEvent(buttonX, true), buttonEvent(buttonY, true), buttonEvent(buttonStart, true),
           buttonEvent(buttonVolumeDown, true), buttonEvent(buttonVolumeDown, false)});
}

TEST(StartLevel, DealsShowsTheIntroFillsTheGridAfterThePressThenReadyThenPlay)
{
    ASSERT_NE(levelstartBitmap, nullptr);
    ASSERT_NE(itemsBitmap, nullptr);
    flushEvents();
    startPlayAt(6);
    g_level = 7;
    // What the level before left behind.
    g_paused = 2;
    g_greyout = 1;
    g_gridShift = 9;
    g_item[0] = ItemSlot{itemLongJump, slotInUse, 3};
    g_item[1] = ItemSlot{itemPaint, slotHeld, 1};
    g_item[2] = ItemSlot{itemGreyout, slotSpent, 1};
    g_comboNo = 3;
    g_comboTick = 11;
    g_maxColour = 4;
    g_maxPoints = 20;
    g_levelDone = 1;
    g_snowflakeX = 300;
    g_offX = 16;
    g_player = Player{5, 6, dirLeft, 2, dirLeft};
    for (int& w : g_weights)
        w = 9;
    for (auto& column : g_grid)
        for (int& c : column)
            c = gridSentinel;
    g_volume = 50;
    const int order[6] = {4, 2, 5, 0, 3, 1};
    std::copy(order, order + 6, g_items);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));

    IntroWatch watch;
    watch.firstLine = TTF_RenderText_Solid(font10, "L7", white);
    const Uint32 levelTick = fakeClockNow();
    watch.pressTick = levelTick + 100000;
    queueIntroInputs(watch);
    startLevel();
    onLook(nullptr);
    SDL_FreeSurface(watch.firstLine);

    ASSERT_EQ(watch.looks, 2) << "the intro took the looks elsewhere";
    ASSERT_TRUE(watch.sawIntro) << "the intro's first line never showed";
    EXPECT_TRUE(watch.gridUntouchedAtIntro) << "the grid was dealt before the intro";
    EXPECT_TRUE(watch.gridUntouchedAfterWaiting) << "the intro did not wait for a press";
    EXPECT_TRUE(watch.clockStoodStill) << "the intro went on before the press";
    EXPECT_EQ(watch.volumeWhileWaiting, 70);
    EXPECT_EQ(g_volume, 60) << "the READY second takes the volume buttons";
    EXPECT_EQ(pendingEvents(), 0) << "presses in the READY second are used up there";

    // The screen now: the first frame of play with GO!.
    EXPECT_TRUE(shadedTextDrawnAt(font20, "GO!", 265, 115, black, lightGrey));
    EXPECT_TRUE(shadedTextDrawnAt(font20, "50", 245, 65, black, lightGrey));
    EXPECT_EQ(g_goWord, 40);

    // The level's values and its clock, started after the READY second.
    EXPECT_EQ(g_time, 50000);
    EXPECT_EQ(g_timeLeft, 50000);
    EXPECT_EQ(g_scoreNeeded, 50);
    EXPECT_GE(g_startTime - watch.pressTick, 1000u);
    EXPECT_LE(g_startTime - watch.pressTick, 1020u);
    EXPECT_EQ(g_player.column, 31);
    EXPECT_EQ(g_player.row, 31);
    EXPECT_EQ(g_player.facing, dirDown);
    EXPECT_EQ(g_player.animFrame, 0);
    EXPECT_EQ(g_player.moving, dirNone);
    EXPECT_EQ(g_offX, 0);
    EXPECT_EQ(g_offY, 0);
    EXPECT_EQ(g_levelDone, 0);
    EXPECT_EQ(g_maxPoints, 0);
    EXPECT_EQ(g_snowflakeX, 279);
    EXPECT_EQ(g_snowflakeY, 199);
    for (int c = 0; c < 6; c++)
        EXPECT_EQ(g_weights[c], 0) << "colour " << c;
    // The item effects end; the items held stay.
    EXPECT_EQ(g_paused, 0);
    EXPECT_EQ(g_greyout, 0);
    EXPECT_EQ(g_gridShift, 0);
    const int kinds[3] = {itemLongJump, itemPaint, itemGreyout};
    const int states[3] = {slotInUse, slotHeld, slotSpent};
    for (int s = 0; s < 3; s++) {
        EXPECT_EQ(g_item[s].kind, kinds[s]) << "slot " << s;
        EXPECT_EQ(g_item[s].state, states[s]) << "slot " << s;
        EXPECT_EQ(g_item[s].count, 0) << "slot " << s;
    }
    // Kept from the level before; READY and GO! each drew the player once.
    EXPECT_EQ(g_comboNo, 3);
    EXPECT_EQ(g_maxColour, 4);
    EXPECT_EQ(g_comboTick, 9);

    // The deal came first, from the tick at the level's start and the old order;
    // the grid from the tick of the press.
    const std::array<int, 6> dealt = items();
    const Grid filled = grid();
    std::copy(order, order + 6, g_items);
    fakeClockSet(levelTick);
    randomizeItems();
    EXPECT_EQ(items(), dealt);
    fakeClockSet(watch.pressTick);
    randomizeGrid();
    EXPECT_EQ(grid(), filled);

    // The intro as it stood while it waited: the wheel with the new deal, and
    // its three lines.
    ASSERT_EQ(watch.introScreen.size(), 320u * 240u);
    SDL_LockSurface(screen);
    for (int y = 0; y < 240; y++)
        std::memcpy((Uint8*)screen->pixels + y * screen->pitch, &watch.introScreen[320 * y], 640);
    SDL_UnlockSurface(screen);
    const int place[6][2] = {{150, 87}, {192, 105}, {192, 162}, {150, 181}, {110, 162}, {109, 105}};
    for (int c = 0; c < 6; c++) {
        EXPECT_EQ(spriteMismatches(levelstartBitmap, itemsBitmap, 20 * dealt[c], 0, place[c][0],
                                   place[c][1], 20, 20),
                  0)
            << "colour " << c;
    }
    SDL_Surface* wheel = SDL_ConvertSurface(levelstartBitmap, screen->format, SDL_SWSURFACE);
    EXPECT_EQ(introLinesMismatches(wheel, 7, 50), 0);
    SDL_FreeSurface(wheel);
    g_volume = 20;
}
