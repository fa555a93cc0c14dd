// test_clock.cpp -- the level clock worked out from its start tick, the
// hold that stop clocks and greyouts put on it, and the music tempo it sets
// in a level's last eleven seconds, read back from the playing module.
#include "harness/harness.h"

// Freezes the tick counter at `now`, so that each update reads exactly it.
static void freezeAt(Uint32 now)
{
    fakeClockSetStep(0);
    fakeClockSet(now);
}

class Clock : public ::testing::Test {
protected:
    void SetUp() override
    {
        flushEvents();
        startPlayAt(1);
    }
    void TearDown() override
    {
        fakeClockSetStep(1);
        g_paused = 0;
        for (ItemSlot& slot : g_item)
            slot.state = slotSpent;
    }
};

TEST_F(Clock, AHoldGoesFromRequestToHeldToReleaseToRunning)
{
    const struct {
        Uint32 tick;
        int request;  // what an item asks for before the update, -1 nothing
        int paused;   // after the update
        int timeLeft;
        Uint32 startTime, pauseTime;
    } steps[] = {
        {110000, -1, 0, 70000, 100000, 0},
        // The hold starts at this update; the time left is not worked out now.
        {112000, 1, 2, 70000, 100000, 112000},
        {115000, -1, 2, 70000, 100000, 112000},
        {140000, -1, 2, 70000, 100000, 112000},
        // The release moves the start by the held span, still without a new count.
        {142000, 3, 0, 70000, 130000, 112000},
        // From here the held 30 s do not count: 68000 is what was left at 112000.
        {142000, -1, 0, 68000, 130000, 112000},
        {150000, -1, 0, 60000, 130000, 112000},
    };
    g_startTime = 100000;
    g_pauseTime = 0;
    for (const auto& s : steps) {
        freezeAt(s.tick);
        if (s.request >= 0)
            g_paused = s.request;
        updateTime();
        EXPECT_EQ(g_paused, s.paused) << "at " << s.tick;
        EXPECT_EQ(g_timeLeft, s.timeLeft) << "at " << s.tick;
        EXPECT_EQ(g_startTime, s.startTime) << "at " << s.tick;
        EXPECT_EQ(g_pauseTime, s.pauseTime) << "at " << s.tick;
    }
}

TEST_F(Clock, TheTimeLeftIsNotClampedAtZero)
{
    freezeAt(200000);
    g_startTime = 200000 - 80020;
    updateTime();
    EXPECT_EQ(g_timeLeft, -20);
}

// The tempo the player plays the module at, read from the module itself.
static int playingTempo()
{
    return module ? module->bpm : -1;
}

TEST_F(Clock, TheLastElevenSecondsPlayHalfAgainAsFast)
{
    ASSERT_NE(module, nullptr) << "myold64.mod did not load";
    ASSERT_EQ(g_normTempo, 125);
    const struct {
        int timeLeft;
        int tempo;
    } table[] = {
        {80000, 125}, {11000, 125}, {10999, 187}, {5000, 187}, {1, 187}, {0, 187}, {-20, 187},
        {11001, 125},
    };
    for (const auto& t : table) {
        freezeAt(300000);
        g_startTime = 300000 - (Uint32)(g_time - t.timeLeft);
        updateTime();
        ASSERT_EQ(g_timeLeft, t.timeLeft);
        EXPECT_EQ(playingTempo(), t.tempo) << t.timeLeft << " ms left";
    }
}

TEST_F(Clock, AHeldClockKeepsTheTempoItsFrozenTimeGives)
{
    ASSERT_NE(module, nullptr) << "myold64.mod did not load";
    const struct {
        int frozen;
        int tempo;
    } table[] = {{5000, 187}, {20000, 125}};
    for (const auto& t : table) {
        g_paused = 2;
        g_timeLeft = t.frozen;
        g_startTime = 0;  // a running clock would have run out long ago
        freezeAt(900000);
        updateTime();
        EXPECT_EQ(g_timeLeft, t.frozen);
        EXPECT_EQ(playingTempo(), t.tempo) << t.frozen << " ms held";
    }
}

TEST_F(Clock, TheFastTempoIsNotCutAt255)
{
    ASSERT_NE(module, nullptr) << "myold64.mod did not load";
    const int ownTempo = g_normTempo;
    g_normTempo = 180;
    g_paused = 2;
    g_timeLeft = 3000;
    updateTime();
    EXPECT_EQ(playingTempo(), 270);
    g_normTempo = ownTempo;
    g_timeLeft = 50000;
    updateTime();
    EXPECT_EQ(playingTempo(), ownTempo);
}

TEST_F(Clock, AComboAboveElevenSecondsBringsTheNormalTempoBackNextFrame)
{
    ASSERT_NE(module, nullptr) << "myold64.mod did not load";
    g_startTime = fakeClockNow() - (Uint32)(g_time - 10500);
    g_comboNo = 3;  // the next combo move gives 3 s back
    pressButton(buttonX);
    playFrame();
    EXPECT_EQ(playingTempo(), 187) << "the tempo is set before the move";
    EXPECT_GT(g_timeLeft, 13000);
    playFrame();
    EXPECT_EQ(playingTempo(), 125);
    flushEvents();
}

TEST_F(Clock, AStopClockHoldsTheTimeForFiveSecondsOfFrames)
{
    g_item[0] = ItemSlot{itemStopClock, slotInUse, 0};
    playFrame();
    // Asked for after this frame's clock update: it starts at the next one.
    EXPECT_EQ(g_paused, 1);
    const int frozen = g_timeLeft;
    const Uint32 holdStart = fakeClockNow();
    playFrame();
    EXPECT_EQ(g_paused, 2);
    int heldFrames = 1;
    while (g_item[0].state == slotInUse && heldFrames < 1000) {
        EXPECT_EQ(g_timeLeft, frozen);
        playFrame();
        heldFrames++;
    }
    EXPECT_EQ(g_paused, 3);
    EXPECT_GE(fakeClockNow() - holdStart, 5000u);
    EXPECT_LE(fakeClockNow() - holdStart, 5100u);
    playFrame();
    EXPECT_EQ(g_paused, 0);
    EXPECT_EQ(g_timeLeft, frozen);
    playFrame();
    // On from where it stood, give or take the frame that asked for the hold.
    EXPECT_LT(g_timeLeft, frozen);
    EXPECT_GE(g_timeLeft, frozen - 100);
}
