// test_levelcomplete.cpp -- the end of a won level: the time bonus and
// the new total, the won colour's item put into a slot or declined, START
// on to the next level, and nothing of an item in use carried over.
//
// The screen's pictures are plain colours made here, so that the icon in
// each place can be counted on the last picture the screen leaves.
#include "harness/harness.h"

#include <filesystem>

namespace {

const Uint8 backdrop[3] = {200, 180, 150};
// Icons of kinds 0-5, then the blank icon.
const Uint8 iconColours[7][3] = {{220, 30, 30}, {30, 220, 30}, {30, 30, 220}, {220, 220, 30},
                                 {30, 220, 220}, {160, 90, 30}, {90, 90, 90}};
const Uint8 textColours[6][3] = {{10, 80, 10}, {80, 10, 10}, {10, 10, 80},
                                 {80, 80, 10}, {10, 80, 80}, {80, 10, 80}};
const int blank = 6;
const int slotPlace[3][2] = {{217, 141}, {197, 162}, {237, 162}};
const SDL_Color black = {0, 0, 0, 0};

Uint16 colourOf(const Uint8 rgb[3])
{
    return screenColour(rgb[0], rgb[1], rgb[2]);
}

// The icon that fills a 20 x 20 place of the screen: a kind, the blank
// icon, or -1 for anything else.
int iconAt(int x, int y)
{
    for (int k = 0; k < 7; k++)
        if (countPixels(colourOf(iconColours[k]), x, y, 20, 20) == 400)
            return k;
    return -1;
}

using namespace inputs;

}  // namespace

class LevelComplete : public ::testing::Test {
protected:
    static std::string dir;

    static void SetUpTestSuite()
    {
        dir = makeGameDir(dataDir());
        putPicture(scoresBitmap, newPicture(320, 240, backdrop[0], backdrop[1], backdrop[2]), dir,
                   "scoresScreen");
        putPicture(itemsBitmap, newIconStrip(iconColours), dir, "items");
        SDL_Surface* texts = newPicture(154, 38 * 6, 0, 0, 0);
        for (int k = 0; k < 6; k++)
            paintBox(texts, 0, 38 * k, 154, 38, textColours[k][0], textColours[k][1],
                     textColours[k][2]);
        putPicture(itemtextBitmap, texts, dir, "itemText");
    }

    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    // A level of the given number and difficulty just won by colour 3,
    // whose item this level is a paint; slot 0 holds a long jump, slot 1 is
    // spent after a colour shift, slot 2 has a greyout in use.
    static void winLevel(int level, int difficulty, int timeLeft, int score)
    {
        flushEvents();
        startPlayAt(level, difficulty, 0);
        g_score = score;
        g_timeLeft = timeLeft;
        const int dealt[6] = {1, 4, 0, 5, 3, 2};
        for (int c = 0; c < 6; c++)
            g_items[c] = dealt[c];
        g_maxColour = 3;
        g_levelDone = 1;
        g_item[0] = ItemSlot{itemLongJump, slotHeld, 0};
        g_item[1] = ItemSlot{itemColourShift, slotSpent, 0};
        g_item[2] = ItemSlot{itemGreyout, slotInUse, 1};
    }

    void SetUp() override
    {
        ASSERT_TRUE(scoresBitmap && itemsBitmap && itemtextBitmap);
        g_volume = 50;
    }

    void TearDown() override
    {
        flushEvents();
        fakeClockSetStep(1);
        g_volume = 20;
    }
};

std::string LevelComplete::dir;

// Whole seconds left times the level squared, half as much again on Hard,
// cut to whole points after the half; shown in the time line and added to
// the total.
TEST_F(LevelComplete, BonusIsWholeSecondsTimesLevelSquared)
{
    struct Case {
        int timeLeft, level, difficulty, bonus;
    };
    const Case cases[] = {
        {25700, 3, 0, 225}, {25700, 3, 1, 337},  {12400, 10, 0, 1200}, {12400, 10, 1, 1800},
        {999, 5, 0, 0},     {999, 5, 1, 0},      {1000, 1, 1, 1},      {80000, 1, 0, 80},
        {20000, 16, 1, 7680},
        // Won in the frame in which the clock ran out.
        {-20, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.timeLeft << " ms at level " << c.level
                                          << (c.difficulty ? " on Hard" : " on Normal"));
        winLevel(c.level, c.difficulty, c.timeLeft, 500);
        push({press(buttonSelect), press(buttonStart)});
        levelComplete();
        EXPECT_EQ(g_score, 500 + c.bonus);
        EXPECT_EQ(g_level, c.level + 1);
        EXPECT_EQ(g_levelDone, 0);
        int seconds = c.timeLeft / 1000;
        EXPECT_TRUE(textDrawnAt(font10,
                                "Time left: " + std::to_string(seconds) + "secs = " +
                                    std::to_string(c.bonus) + " points",
                                90, 40, black));
        EXPECT_TRUE(textDrawnAt(font10, "Total Score: " + std::to_string(500 + c.bonus) + " points",
                                90, 60, black));
    }
}

// Y, A and B (or e, s and d) put the won item into their slot, replacing
// what it held; SELECT (or q) declines it and the slots stay as they were.
// The choice is made once; buttons that choose nothing wait. The slot with
// the greyout in use is spent either way. The last picture shows the
// slots as they are, the blank icon where the won item stood, its
// description gone and the line asking for START.
TEST_F(LevelComplete, TheWonItemGoesIntoTheSlotChosenOrIsDeclined)
{
    struct Case {
        const char* what;
        std::vector<Input> inputs;
        int kinds[3];
        int states[3];
    };
    const int paint = itemPaint, held = slotHeld, spent = slotSpent;
    const Case cases[] = {
        {"Y: slot 0, replacing its long jump", {press(buttonY)}, {paint, 1, 4},
         {held, spent, spent}},
        {"A: slot 1, filling a spent slot", {press(buttonA)}, {0, paint, 4}, {held, held, spent}},
        {"B: slot 2, replacing the item in use", {press(buttonB)}, {0, 1, paint},
         {held, spent, held}},
        {"SELECT declines", {press(buttonSelect)}, {0, 1, 4}, {held, spent, spent}},
        {"e is Y", {key(SDLK_e)}, {paint, 1, 4}, {held, spent, spent}},
        {"s is A", {key(SDLK_s)}, {0, paint, 4}, {held, held, spent}},
        {"d is B", {key(SDLK_d)}, {0, 1, paint}, {held, spent, held}},
        {"q declines", {key(SDLK_q)}, {0, 1, 4}, {held, spent, spent}},
        {"the first choice stands", {press(buttonA), press(buttonY), press(buttonB)},
         {0, paint, 4}, {held, held, spent}},
        {"declined, then nothing more goes in", {press(buttonSelect), press(buttonB)},
         {0, 1, 4}, {held, spent, spent}},
        {"other buttons and releases choose nothing",
         {press(buttonX), press(buttonL), press(buttonUp), release(buttonY), key(SDLK_a),
          press(buttonB)},
         {0, 1, paint}, {held, spent, held}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        winLevel(2, 0, 30000, 0);
        // The START line, in the words of the device of the choice, is up
        // before START is pressed.
        bool startLineShown = false;
        onLook([&] {
            startLineShown = textDrawnAt(font10, promptWords(promptContinue), 90, 225, black);
        });
        push(c.inputs);
        pushLook();
        push({press(buttonStart)});
        levelComplete();
        EXPECT_EQ(pendingEvents(), 0);
        for (int s = 0; s < 3; s++) {
            EXPECT_EQ(g_item[s].kind, c.kinds[s]) << "slot " << s;
            EXPECT_EQ(g_item[s].state, c.states[s]) << "slot " << s;
            EXPECT_EQ(iconAt(slotPlace[s][0], slotPlace[s][1]),
                      c.states[s] == slotHeld ? c.kinds[s] : blank)
                << "slot " << s << " on the screen";
        }
        EXPECT_EQ(iconAt(67, 145), blank);
        EXPECT_EQ(countPixels(colourOf(backdrop), 6, 166, 154, 38), 154 * 38)
            << "the description is gone";
        EXPECT_TRUE(startLineShown);
    }
    onLook(nullptr);
}

// Before the choice the won colour's item shows with its description; the
// choice blanks the icon, hides the description and adds the START line.
TEST_F(LevelComplete, TheWonItemShowsUntilTheChoice)
{
    winLevel(2, 0, 30000, 0);
    int lookedAt = 0;
    onLook([&] {
        lookedAt++;
        // The first two looks come before the choice, one of them after a START.
        if (lookedAt <= 2) {
            EXPECT_EQ(iconAt(67, 145), itemPaint);
            EXPECT_EQ(countPixels(colourOf(textColours[itemPaint]), 6, 166, 154, 38), 154 * 38);
            EXPECT_FALSE(textDrawnAt(font10, promptWords(promptContinue), 90, 225, black));
        } else {
            EXPECT_EQ(iconAt(67, 145), blank);
            EXPECT_EQ(countPixels(colourOf(backdrop), 6, 166, 154, 38), 154 * 38);
            EXPECT_TRUE(textDrawnAt(font10, promptWords(promptContinue), 90, 225, black));
        }
    });
    pushLook();
    push({press(buttonStart)});
    pushLook();
    push({press(buttonA)});
    pushLook();
    push({press(buttonStart)});
    levelComplete();
    onLook(nullptr);
    EXPECT_EQ(lookedAt, 3);
}

// START does nothing until the item has been placed or declined; after
// that the first START goes on. The screen takes every event it is given,
// so none is left behind.
TEST_F(LevelComplete, StartBeforeTheChoiceDoesNothing)
{
    winLevel(4, 1, 40000, 100);
    push({press(buttonStart), release(buttonStart), key(SDLK_RETURN), press(buttonStart),
          press(buttonA), press(buttonStart), press(buttonVolumeUp)});
    levelComplete();
    EXPECT_EQ(g_item[1].kind, itemPaint);
    EXPECT_EQ(g_item[1].state, slotHeld);
    EXPECT_EQ(g_level, 5);
    EXPECT_EQ(pendingEvents(), 1) << "the screen ends at the first START after the choice";
    EXPECT_EQ(g_volume, 50);
}

// Every press of a volume button steps the music, before and after the choice.
TEST_F(LevelComplete, VolumeButtonsStepTheMusicInBothPhases)
{
    winLevel(1, 0, 50000, 0);
    push({press(buttonVolumeUp), release(buttonVolumeUp), press(buttonVolumeUp), press(buttonY),
          press(buttonVolumeDown), press(buttonStart)});
    levelComplete();
    EXPECT_EQ(g_volume, 60);
    EXPECT_EQ(g_item[0].kind, itemPaint);
}

// The last seconds may have left the music fast; the screen slows it again.
TEST_F(LevelComplete, TheMusicGoesBackToItsNormalTempo)
{
    ASSERT_NE(module, nullptr);
    winLevel(1, 0, 5000, 0);
    g_startTime = fakeClockNow() - (Uint32)(g_time - 5000);
    updateTime();
    ASSERT_EQ(module->bpm, (UWORD)(int)(g_normTempo * 1.5)) << "the fast tempo of the last seconds";
    push({press(buttonSelect), press(buttonStart)});
    levelComplete();
    EXPECT_EQ(module->bpm, g_normTempo);
}

// A level won while an item runs ends the item: its slot is spent and
// shows blank, and the next level starts with the clock running, no grey,
// no wipe, and nothing for that slot's button to do.
TEST_F(LevelComplete, AnItemInUseEndsWithTheLevel)
{
    struct Case {
        const char* what;
        int kind;
        int frames;  // frames run after firing
    };
    const Case cases[] = {
        {"long jump with jumps left", itemLongJump, 2},
        {"colour shift in its wipe", itemColourShift, 5},
        {"stop clock holding", itemStopClock, 10},
        {"greyout holding", itemGreyout, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakeClockSetStep(0);
        fakeClockSet(500000);
        winLevel(3, 0, 0, 0);
        g_levelDone = 0;
        g_item[2] = ItemSlot{c.kind, slotHeld, 0};
        pushButton(buttonB, true);
        getInput();
        for (int f = 1; f <= c.frames; f++) {
            fakeClockSet(500000 + 30 * f);
            updateTime();
            updateItems();
        }
        ASSERT_EQ(g_item[2].state, slotInUse);
        g_timeLeft = 20000;
        push({press(buttonY), press(buttonStart)});
        levelComplete();
        EXPECT_EQ(g_item[2].state, slotSpent);
        EXPECT_EQ(iconAt(slotPlace[2][0], slotPlace[2][1]), blank);

        setLevelValues();
        g_startTime = 600000;
        fakeClockSet(601000);
        updateTime();
        updateItems();
        EXPECT_EQ(g_paused, 0);
        EXPECT_EQ(g_timeLeft, g_time - 1000) << "the clock runs";
        EXPECT_EQ(g_greyout, 0);
        EXPECT_EQ(g_gridShift, 0);
        int row = g_player.row;
        pushButton(buttonB, true);
        getInput();
        EXPECT_EQ(g_player.row, row);
        EXPECT_EQ(g_item[2].state, slotSpent);
    }
}

// Through the frame loop: a long jump's first jump wins the level; the
// level-complete screen follows in the same frame, spends the jump's
// slot, and the next level's number is set.
TEST_F(LevelComplete, ALevelWonByALongJumpSpendsIt)
{
    winLevel(2, 0, 60000, 0);
    g_levelDone = 0;
    g_item[2] = ItemSlot{itemStopClock, slotSpent, 0};
    fakeClockSet(700000);
    g_startTime = 700000;
    g_weights[0] = g_scoreNeeded;
    g_player.facing = dirUp;
    push({press(buttonY), press(buttonB), press(buttonStart)});
    gameLoop();
    EXPECT_EQ(g_player.row, 29);
    EXPECT_EQ(g_item[0].state, slotSpent) << "won with four jumps left";
    EXPECT_EQ(g_item[2].kind, itemColourShift) << "colour 0 won, and its item is a colour shift";
    EXPECT_EQ(g_level, 3);
    EXPECT_EQ(g_finished, stateInGame);
    EXPECT_EQ(pendingEvents(), 0);
}
