// test_pause.cpp -- the pause screen: what it shows, START to resume, L
// and R held together to abandon the game, the volume, and the level
// clock, which loses nothing to a pause, also while an item holds it.
#include "harness/harness.h"

#include <filesystem>

namespace {

const Uint32 firstTick = 2000000;
const Uint32 pauseMs = 10000;

Uint32 tickOf(int frame)
{
    return firstTick + (Uint32)(frameMs * frame);
}

// One thing the player does: a button pressed or released, or a key pressed.
using namespace inputs;

// A pause of exactly 10 s taken in the input of a frame: START opens it,
// START ends it. The pause reads the tick counter as it begins and as it
// ends; with the clock stepping 10 s a read, it lasts 10 s.
void pauseTenSeconds()
{
    pushButton(buttonStart, true);
    pushButton(buttonStart, true);
    Uint32 begun = fakeClockNow();
    fakeClockSetStep(pauseMs);
    getInput();
    fakeClockSetStep(0);
    ASSERT_EQ(fakeClockNow(), begun + 2 * pauseMs) << "the pause read the clock twice";
}

// The first index at which two runs differ, -1 when they are the same.
int firstDifference(const std::vector<int>& a, const std::vector<int>& b)
{
    for (size_t i = 0; i < a.size() || i < b.size(); i++)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            return (int)i;
    return -1;
}

// Plain colours for the pictures the pause screen shows.
const Uint8 backdrop[3] = {30, 60, 90};
const Uint8 iconColours[7][3] = {{220, 30, 30}, {30, 220, 30}, {30, 30, 220}, {220, 220, 30},
                                 {30, 220, 220}, {160, 90, 30}, {90, 90, 90}};
const Uint8 crossColour[3] = {250, 140, 0};
const Uint8 overlayColour[3] = {140, 0, 250};
const Uint8 playColour[3] = {255, 255, 0};

Uint16 colourOf(const Uint8 rgb[3])
{
    return screenColour(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

class Pause : public ::testing::Test {
protected:
    static std::string dir;

    // The level-start picture, the item icons, the cross and the in-use
    // overlay in plain colours, so each can be counted on the screen.
    static void SetUpTestSuite()
    {
        dir = makeGameDir(dataDir());
        putPicture(levelstartBitmap, newPicture(320, 240, backdrop[0], backdrop[1], backdrop[2]),
                   dir, "gameStart");
        putPicture(itemsBitmap, newIconStrip(iconColours), dir, "items");
        putPicture(crossBitmap, newPicture(27, 27, crossColour[0], crossColour[1], crossColour[2]),
                   dir, "cross");
        putPicture(inuseBitmap,
                   newPicture(20, 20, overlayColour[0], overlayColour[1], overlayColour[2]), dir,
                   "usingItem");
    }

    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    void SetUp() override
    {
        ASSERT_TRUE(levelstartBitmap && itemsBitmap && crossBitmap && inuseBitmap);
        flushEvents();
        fakeClockSetStep(0);
        fakeClockSet(tickOf(0));
        startPlayAt(1, 0, 0);
        g_volume = 50;
    }

    void TearDown() override
    {
        flushEvents();
        fakeClockSetStep(1);
        g_finished = stateTitleMenu;
        g_volume = 20;
    }
};

std::string Pause::dir;

// The whole play screen goes under the level-start picture with the bonus
// wheel's icons, the two lines and the item panel.
TEST_F(Pause, ShowsTheBonusWheelTheTwoLinesAndTheItemPanel)
{
    const int wheel[6][2] = {{150, 87}, {192, 105}, {192, 162}, {150, 181}, {110, 162}, {109, 105}};
    const int shuffled[6] = {4, 0, 5, 2, 3, 1};
    for (int c = 0; c < 6; c++)
        g_items[c] = shuffled[c];
    g_item[0] = ItemSlot{itemGreyout, slotHeld, 0};
    g_item[1] = ItemSlot{itemPaint, slotSpent, 0};
    g_item[2] = ItemSlot{itemLongJump, slotHeld, 0};
    SDL_FillRect(screen, nullptr, colourOf(playColour));
    push({press(buttonStart), press(buttonStart)});
    getInput();

    EXPECT_EQ(countPixels(colourOf(playColour), 0, 0, 320, 240), 0);
    for (int c = 0; c < 6; c++)
        EXPECT_EQ(countPixels(colourOf(iconColours[shuffled[c]]), wheel[c][0], wheel[c][1], 20, 20),
                  400)
            << "colour " << c << "'s item on the wheel";
    EXPECT_TRUE(textDrawnAt(font10, "Paused", 140, 30, SDL_Color{255, 255, 255, 0}));
    EXPECT_TRUE(textDrawnAt(font10, promptWords(promptGiveUp), 100, 220, SDL_Color{0, 0, 0, 0}));
    EXPECT_EQ(countPixels(colourOf(iconColours[itemGreyout]), 271, 7, 20, 20), 400 - 3 * 2)
        << "slot 0's icon, its corner under slot 1's cross";
    EXPECT_EQ(countPixels(colourOf(crossColour), 247, 25, 27, 27), 27 * 27);
    EXPECT_EQ(countPixels(colourOf(iconColours[itemLongJump]), 291, 28, 20, 20), 400)
        << "slot 2's icon, no cross over it";
    EXPECT_EQ(countPixels(colourOf(overlayColour), 240, 0, 80, 60), 0);
    EXPECT_EQ(g_finished, stateInGame);
    EXPECT_EQ(pendingEvents(), 0);
}

// Pressed in play, START opens the pause; the table's inputs follow. L and
// R abandon the game only when both are pressed during the pause and
// neither is let go in between. A last START ends a pause that goes on,
// so none of these can wait for ever.
TEST_F(Pause, LAndRHeldTogetherAbandonTheGame)
{
    struct Case {
        const char* what;
        std::vector<Input> inPlay;  // before the START that pauses
        std::vector<Input> inPause;
        bool abandons;
        int volume;
    };
    const Case cases[] = {
        {"L, then R", {}, {press(buttonL), press(buttonR)}, true, 50},
        {"R, then L", {}, {press(buttonR), press(buttonL)}, true, 50},
        {"L, L let go, R", {}, {press(buttonL), release(buttonL), press(buttonR)}, false, 50},
        {"R, R let go, L", {}, {press(buttonR), release(buttonR), press(buttonL)}, false, 50},
        {"R held from play, let go, then L", {press(buttonR)}, {release(buttonR), press(buttonL)},
         false, 50},
        {"L held from play, then R", {press(buttonL)}, {press(buttonR)}, false, 50},
        {"R held from play, pressed again, then L", {press(buttonR)},
         {release(buttonR), press(buttonR), press(buttonL)}, true, 50},
        {"START while L alone is held", {}, {press(buttonL)}, false, 50},
        {"far apart, other buttons between", {},
         {press(buttonL), press(buttonX), release(buttonX), press(buttonA), press(buttonSelect),
          press(buttonUp), release(buttonUp), press(buttonR)},
         true, 50},
        {"the keys [ and ]", {}, {key(SDLK_LEFTBRACKET), key(SDLK_RIGHTBRACKET)}, true, 50},
        {"the START that paused is let go in the pause", {},
         {release(buttonStart), press(buttonL), press(buttonR)}, true, 50},
        {"volume buttons step the music", {},
         {press(buttonVolumeUp), release(buttonVolumeUp), press(buttonVolumeDown),
          press(buttonVolumeDown)},
         false, 40},
        {"volume while L is held, then R", {},
         {press(buttonL), press(buttonVolumeUp), press(buttonR)}, true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flushEvents();
        startPlayAt(1, 0, 0);
        g_volume = 50;
        push(c.inPlay);
        push({press(buttonStart)});
        push(c.inPause);
        push({press(buttonStart)});
        for (size_t i = 0; i <= c.inPlay.size(); i++)
            getInput();
        EXPECT_EQ(g_finished, c.abandons ? stateTitleMenu : stateInGame);
        EXPECT_EQ(pendingEvents(), c.abandons ? 1 : 0)
            << (c.abandons ? "the last START is left" : "the last START resumed");
        EXPECT_EQ(g_volume, c.volume);
    }
}

// Abandoned from the pause, the game ends at the end of that very frame,
// through the game-over screen.
TEST_F(Pause, AnAbandonedGameEndsWithTheFrame)
{
    fakeClockSetStep(1);
    push({press(buttonStart), press(buttonL), press(buttonR)});
    EXPECT_EQ(playFrame(), frameQuit);
    push({press(buttonStart), press(buttonL), release(buttonL), press(buttonR),
          press(buttonStart)});
    g_finished = stateInGame;
    EXPECT_EQ(playFrame(), frameGoesOn);
}

// A 10 s pause taken in any frame of a level, whatever state the clock's
// hold is in, leaves the level exactly as it would have gone without it,
// only 10 s later: the same time left in every frame, the hold ended in
// the same frame, the grey shown in the same frames.
TEST_F(Pause, TheClockLosesNothingToAPause)
{
    struct Run {
        std::vector<int> timeLeft;
        std::vector<int> grey;
        int spentIn = 0;
        int holdAtPause = -1;
    };
    auto play = [](int kind, int pauseFrame) {
        Run run;
        fakeClockSet(tickOf(0));
        startPlayAt(1, 0, 0);
        if (kind >= 0)
            g_item[0] = ItemSlot{kind, slotHeld, 0};
        Uint32 late = 0;
        for (int f = 0; f <= 220; f++) {
            frameAt(tickOf(f) + late);
            run.timeLeft.push_back(g_timeLeft);
            run.grey.push_back(g_greyout);
            if (kind >= 0 && run.spentIn == 0 && g_item[0].state == slotSpent)
                run.spentIn = f;
            if (f == 0 && kind >= 0) {
                pushButton(buttonY, true);
                getInput();
            }
            if (f == pauseFrame) {
                run.holdAtPause = g_paused;
                pauseTenSeconds();
                late = pauseMs;
            }
        }
        return run;
    };
    struct Case {
        const char* what;
        int kind;  // -1: no item
        int pauseFrame;
        int holdAtPause;  // g_paused when the pause is taken
    };
    const Case cases[] = {
        {"no item", -1, 50, 0},
        {"stop clock, its hold just asked for", itemStopClock, 1, 1},
        {"stop clock holding", itemStopClock, 100, 2},
        {"stop clock, its release just asked for", itemStopClock, 168, 3},
        {"stop clock over", itemStopClock, 180, 0},
        {"greyout, its hold just asked for", itemGreyout, 1, 1},
        {"greyout holding", itemGreyout, 100, 2},
        {"greyout, its release just asked for", itemGreyout, 168, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run without = play(c.kind, -1);
        Run with = play(c.kind, c.pauseFrame);
        EXPECT_EQ(with.holdAtPause, c.holdAtPause);
        EXPECT_EQ(with.spentIn, without.spentIn);
        EXPECT_EQ(firstDifference(with.grey, without.grey), -1)
            << "the first frame whose grey differs";
        EXPECT_EQ(firstDifference(with.timeLeft, without.timeLeft), -1)
            << "the first frame whose time left differs";
    }
}

// The clock is put right on the way out by L and R too.
TEST_F(Pause, AbandoningPutsTheClockRightToo)
{
    frameAt(tickOf(0));
    Uint32 start = g_startTime;
    push({press(buttonStart), press(buttonR), press(buttonL)});
    fakeClockSetStep(pauseMs);
    getInput();
    fakeClockSetStep(0);
    EXPECT_EQ(g_finished, stateTitleMenu);
    EXPECT_EQ(g_startTime, start + pauseMs);
}
