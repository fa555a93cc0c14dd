// test_frameloop.cpp -- one frame of play after another: how a frame ends
// and which ending wins, the slide of the view after a move, the "GO!"
// count, and the 30 ms every frame lasts.
#include "harness/harness.h"

#include <functional>
#include <vector>

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        flushEvents();
        fakeClockSetStep(1);
        startPlayAt(1);
        g_levelDone = 0;
    }
    void TearDown() override { flushEvents(); }
};

// Sets the clock so that it ran out `ms` ago (or has -ms left).
static void clockRunOutBy(int ms)
{
    g_startTime = fakeClockNow() - (Uint32)(g_time + ms);
}

// The level wins with the next landing: colour 1 sits at the goal and the
// square below the player is colour 0, its neighbour.
static void nextMoveWins()
{
    g_weights[1] = 32;
    g_grid[31][32] = 0;
}

struct Ending {
    const char* what;
    std::function<void()> setUp;
    std::vector<int> presses;  // buttons pressed before the frame
    FrameEnd end;
};

TEST_F(FrameLoop, AFrameEndsByItsOrderOfPrecedence)
{
    const Ending table[] = {
        {"nothing happens", [] {}, {}, frameGoesOn},
        {"a turn", [] {}, {buttonLeft}, frameGoesOn},
        {"a winning move", nextMoveWins, {buttonX}, frameWon},
        {"a clock just run out", [] { clockRunOutBy(5); }, {}, frameLost},
        {"held at exactly 0",
         [] {
             g_paused = 2;
             g_timeLeft = 0;
         },
         {}, frameLost},
        {"held at 1 ms",
         [] {
             g_paused = 2;
             g_timeLeft = 1;
         },
         {}, frameGoesOn},
        {"a win beats a clock run out in the same frame",
         [] {
             clockRunOutBy(100);
             nextMoveWins();
         },
         {buttonX}, frameWon},
        {"quitting from the pause beats a win",
         [] { g_levelDone = 1; },  // as if this frame's move had won
         {buttonStart, buttonL, buttonR}, frameQuit},
        {"quitting from the pause beats a clock run out", [] { clockRunOutBy(100); },
         {buttonStart, buttonL, buttonR}, frameQuit},
        {"resuming from the pause plays on", [] {}, {buttonStart, buttonStart}, frameGoesOn},
    };
    for (const Ending& t : table) {
        SetUp();
        t.setUp();
        for (int button : t.presses)
            pushButton(button, true);
        EXPECT_EQ(playFrame(), t.end) << t.what;
        EXPECT_EQ(pendingEvents(), 0) << t.what;
        g_finished = stateInGame;
        g_paused = 0;
    }
}

TEST_F(FrameLoop, AComboInAFrameWhoseClockRanOutDoesNotSaveTheGame)
{
    clockRunOutBy(100);
    g_comboNo = 2;  // the move gives 2 s back
    pushButton(buttonX, true);
    EXPECT_EQ(playFrame(), frameLost);
    EXPECT_EQ(g_comboNo, 3);
    EXPECT_GT(g_timeLeft, 0) << "the bonus came, too late";
}

struct SlideFrame {
    int offset, animFrame, moving;
};

// Plays frames and checks the slide after each: the offset on the axis
// of the move, the other offset 0, the walking frame and the move.
static void expectSlide(const char* what, bool horizontal, const std::vector<SlideFrame>& frames)
{
    for (size_t f = 0; f < frames.size(); f++) {
        playFrame();
        int along = horizontal ? g_offX : g_offY;
        int across = horizontal ? g_offY : g_offX;
        EXPECT_EQ(along, frames[f].offset) << what << ", frame " << f + 1;
        EXPECT_EQ(across, 0) << what << ", frame " << f + 1;
        EXPECT_EQ(g_player.animFrame, frames[f].animFrame) << what << ", frame " << f + 1;
        EXPECT_EQ(g_player.moving, frames[f].moving) << what << ", frame " << f + 1;
    }
}

TEST_F(FrameLoop, AOneSquareMoveSlidesForFourFrames)
{
    const struct {
        const char* what;
        int facing, sign, toColumn, toRow;
    } table[] = {
        {"left", dirLeft, -1, 30, 31},
        {"right", dirRight, 1, 32, 31},
        {"up", dirUp, -1, 31, 30},
        {"down", dirDown, 1, 31, 32},
    };
    for (const auto& t : table) {
        SetUp();
        g_player.facing = t.facing;
        pushButton(buttonX, true);
        const int s = t.sign, d = t.facing;
        // The move comes with the input, after the frame's own slide step.
        expectSlide(t.what, d == dirLeft || d == dirRight,
                    {{16 * s, 0, d}, {12 * s, 1, d}, {8 * s, 2, d}, {4 * s, 3, d}, {0, 0, d},
                     {0, 0, dirNone}, {0, 0, dirNone}});
        EXPECT_EQ(g_player.column, t.toColumn) << t.what;
        EXPECT_EQ(g_player.row, t.toRow) << t.what;
    }
}

TEST_F(FrameLoop, ALongJumpSlidesForEightFrames)
{
    g_item[0] = ItemSlot{itemLongJump, slotHeld, 0};
    g_player.facing = dirRight;
    pushButton(buttonY, true);
    expectSlide("long jump", true,
                {{32, 0, dirRight},
                 {28, 1, dirRight},
                 {24, 2, dirRight},
                 {20, 3, dirRight},
                 {16, 0, dirRight},
                 {12, 1, dirRight},
                 {8, 2, dirRight},
                 {4, 3, dirRight},
                 {0, 0, dirRight},
                 {0, 0, dirNone}});
    EXPECT_EQ(g_player.column, 33);
}

TEST_F(FrameLoop, ANewMoveCutsTheSlideShort)
{
    g_player.facing = dirUp;
    pushButton(buttonX, true);
    playFrame();
    playFrame();
    ASSERT_EQ(g_offY, -12);
    pushButton(buttonX, true);
    // The view jumps to the square where the cut move ended, then slides anew.
    const int offsets[] = {-16, -12, -8, -4, 0};
    for (int offset : offsets) {
        playFrame();
        EXPECT_EQ(g_offY, offset);
        EXPECT_EQ(g_player.row, 29);
        EXPECT_EQ(g_player.moving, dirUp);
    }
    // The walking frame ran on from the cut move, and is 0 as the slide lands.
    EXPECT_EQ(g_player.animFrame, 0);
    playFrame();
    EXPECT_EQ(g_player.moving, dirNone);
    EXPECT_EQ(g_player.animFrame, 0);
}

TEST_F(FrameLoop, AMoveTheEdgeRefusesEndsTheSlide)
{
    g_player.column = 62;
    g_player.facing = dirRight;
    pushButton(buttonX, true);
    playFrame();
    playFrame();
    ASSERT_EQ(g_offX, 12);
    pushButton(buttonX, true);
    playFrame();
    EXPECT_EQ(g_offX, 0);
    EXPECT_EQ(g_player.moving, dirNone);
    EXPECT_EQ(g_player.column, 63);
    playFrame();
    EXPECT_EQ(g_offX, 0);
    EXPECT_EQ(g_player.moving, dirNone);
}

TEST_F(FrameLoop, TheGoWordCountsDownAndStopsAtZero)
{
    g_goWord = 3;
    for (int expected : {2, 1, 0, 0, 0}) {
        playFrame();
        EXPECT_EQ(g_goWord, expected);
    }
}

TEST_F(FrameLoop, EveryFrameLastsExactlyThirtyMilliseconds)
{
    // The read that ends a frame's wait sees exactly 30 ms since the frame's
    // first read, and moves the counter on by one more: 31 per frame, a move
    // with its combo read included.
    g_comboNo = 5;
    const Uint32 start = fakeClockNow();
    playFrame();
    EXPECT_EQ(fakeClockNow() - start, 31u);
    pushButton(buttonX, true);
    playFrame();
    EXPECT_EQ(fakeClockNow() - start, 62u);
    EXPECT_EQ(g_comboNo, 6);
    for (int f = 0; f < 10; f++)
        playFrame();
    EXPECT_EQ(fakeClockNow() - start, 372u);
}

TEST_F(FrameLoop, EachFrameHandsTheVolumeToTheModule)
{
    ASSERT_NE(module, nullptr) << "myold64.mod did not load";
    const int volume = g_volume;
    for (int v : {70, 0, 120}) {
        g_volume = v;
        playFrame();
        EXPECT_EQ(module->initvolume, v);
    }
    g_volume = volume;
    playFrame();
}

TEST_F(FrameLoop, AGameLoopEndsInTheScreenItsFrameCalls)
{
    const struct {
        const char* what;
        std::function<void()> setUp;
        std::vector<int> presses;  // play, then the closing screens
        int level, finished;
    } table[] = {
        // Level complete: Y takes the item, START goes on.
        {"won", nextMoveWins, {buttonX, buttonY, buttonStart}, 2, stateInGame},
        // The frame takes the turn; game over: START after the score, START
        // after the high scores.
        {"lost", [] { clockRunOutBy(100); }, {buttonLeft, buttonStart, buttonStart}, 1,
         stateTitleMenu},
        {"quit", [] {}, {buttonStart, buttonL, buttonR, buttonStart, buttonStart}, 1,
         stateTitleMenu},
    };
    for (const auto& t : table) {
        SetUp();
        for (int& score : g_highScores)
            score = 0;
        t.setUp();
        for (int button : t.presses)
            pushButton(button, true);
        gameLoop();
        EXPECT_EQ(g_level, t.level) << t.what;
        EXPECT_EQ(g_finished, t.finished) << t.what;
        EXPECT_EQ(pendingEvents(), 0) << t.what;
    }
}
