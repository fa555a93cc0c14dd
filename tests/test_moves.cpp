// test_moves.cpp -- a move: the player's new square, the square left turned
// to its opposite, the combo and the seconds it gives back, and the colour
// weights shifted around the wheel with the marker they place.
#include "harness/harness.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

using Weights = std::array<int, 6>;

static void setWeights(const Weights& w)
{
    for (int c = 0; c < 6; c++)
        g_weights[c] = w[c];
}

static Weights weights()
{
    Weights w;
    for (int c = 0; c < 6; c++)
        w[c] = g_weights[c];
    return w;
}

struct Landing {
    const char* what;
    int difficulty;
    Weights before;  // may hold losses the landing clamps back to 0
    int colour;
    Weights after;
    int maxPoints, maxColour;
    std::optional<std::pair<int, int>> marker;
    int result;
    int level = 1;
};

TEST(AddColour, ShiftsTheWeightsPlacesTheMarkerAndTellsAWin)
{
    const Landing table[] = {
        // The worked examples with the goal at 32 (level 1).
        {"first Normal move of a level", 0, {0, 0, 0, 0, 0, 0}, 0, {3, 2, 0, 0, 0, 2}, 3, 0,
         std::make_pair(280, 198), 0},
        {"two colours level", 0, {7, 8, 0, 0, 0, -2}, 0, {10, 10, 0, 0, 0, 0}, 10, 0,
         std::make_pair(283, 193), 0},
        // Each term is truncated on its own: the sum of the y terms would give 181.
        {"three colours, two steps clamped", 0, {27, 18, 5, 0, 8, 18}, 0, {30, 20, 0, 0, 0, 20}, 30,
         0, std::make_pair(280, 183), 0},
        {"one colour past the goal", 0, {10, 8, -2, 30, -2, 8}, 3, {0, 0, 0, 33, 0, 0}, 33, 3,
         std::make_pair(280, 226), 1},
        {"nothing left", 0, {-3, -2, 0, 0, 0, -2}, 0, {0, 0, 0, 0, 0, 0}, 0, 0,
         std::make_pair(280, 199), 0},
        // In single precision 14/32 * (2/21) * 24 rounds to exactly 1; in double
        // precision it stays just below and would give 287.
        {"single precision term by term", 0, {0, 0, 11, 3, 0, 0}, 2, {0, 2, 14, 5, 0, 0}, 14, 2,
         std::make_pair(288, 205), 0},
        // Level 3's goal of 38: 21/38 taken in single precision gives 285, in
        // double precision 286.
        {"the nearness in single precision", 0, {0, 0, 16, 19, 0, 0}, 2, {0, 2, 19, 21, 0, 0}, 21,
         3, std::make_pair(285, 209), 0, 3},
        // Wins that the landed colour does not make.
        {"a neighbour passes the goal", 0, {0, 32, 0, 0, 0, 0}, 0, {3, 34, 0, 0, 0, 2}, 34, 1,
         std::nullopt, 1},
        {"a tie keeps the lower colour", 0, {31, 32, 0, 0, 0, 0}, 0, {34, 34, 0, 0, 0, 2}, 34, 0,
         std::nullopt, 1},
        {"a colour two steps away still over the goal", 0, {0, 0, 0, 45, 0, 0}, 1,
         {2, 3, 2, 37, 0, 0}, 37, 3, std::nullopt, 1},
        {"exactly at the goal is no win", 0, {0, 30, 0, 0, 0, 0}, 0, {3, 32, 0, 0, 0, 2}, 32, 1,
         std::nullopt, 0},
        // The whole tables, far from 0.
        {"Normal", 0, {20, 20, 20, 20, 20, 20}, 4, {12, 10, 12, 22, 23, 22}, 23, 4, std::nullopt, 0},
        {"Hard", 1, {20, 20, 20, 20, 20, 20}, 4, {12, 10, 12, 21, 22, 21}, 22, 4, std::nullopt, 0},
        {"Hard, first move", 1, {0, 0, 0, 0, 0, 0}, 5, {1, 0, 0, 0, 1, 2}, 2, 5, std::nullopt, 0},
    };
    for (const Landing& t : table) {
        startPlayAt(t.level, t.difficulty);
        ASSERT_EQ(g_scoreNeeded, 3 * t.level + 29);
        setWeights(t.before);
        int result = addColour(t.colour);
        EXPECT_EQ(weights(), t.after) << t.what;
        EXPECT_EQ(g_maxPoints, t.maxPoints) << t.what;
        EXPECT_EQ(g_maxColour, t.maxColour) << t.what;
        if (t.marker) {
            EXPECT_EQ(std::make_pair(g_snowflakeX, g_snowflakeY), *t.marker) << t.what;
        }
        EXPECT_EQ(result, t.result) << t.what;
    }
}

TEST(AddColour, AWeightClampedAtZeroForgetsWhatItLost)
{
    startPlayAt(1);
    setWeights({0, 0, 5, 0, 0, 0});
    addColour(0);  // colour 2 loses 8
    EXPECT_EQ(g_weights[2], 0);
    addColour(2);
    EXPECT_EQ(g_weights[2], 3);
}

struct Edge {
    const char* what;
    int facing, column, row, n;
};

TEST(Jump, TheEdgeRefusesAMoveButItStillEndsTheSlide)
{
    const Edge refused[] = {
        {"left from column 0", dirLeft, 0, 20, 1},      {"two left from column 1", dirLeft, 1, 20, 2},
        {"right from column 63", dirRight, 63, 20, 1},  {"two right from column 62", dirRight, 62, 20, 2},
        {"up from row 0", dirUp, 20, 0, 1},             {"two up from row 1", dirUp, 20, 1, 2},
        {"down from row 63", dirDown, 20, 63, 1},       {"two down from row 62", dirDown, 20, 62, 2},
    };
    for (const Edge& t : refused) {
        startPlayAt(1);
        g_player.column = t.column;
        g_player.row = t.row;
        g_player.facing = t.facing;
        // A slide of an earlier move still under way.
        g_player.moving = dirDown;
        g_offX = 0;
        g_offY = 8;
        g_comboNo = 2;
        setWeights({4, 4, 4, 4, 4, 4});
        jump(t.n);
        EXPECT_EQ(g_player.column, t.column) << t.what;
        EXPECT_EQ(g_player.row, t.row) << t.what;
        EXPECT_EQ(g_player.moving, dirNone) << t.what;
        EXPECT_EQ(g_offX, 0) << t.what;
        EXPECT_EQ(g_offY, 0) << t.what;
        EXPECT_EQ(g_comboNo, 2) << t.what;
        EXPECT_EQ(g_grid[t.column][t.row], 0) << t.what;
        EXPECT_EQ(weights(), (Weights{4, 4, 4, 4, 4, 4})) << t.what;
    }
}

struct Step {
    const char* what;
    int facing, column, row, n;
    int toColumn, toRow, offX, offY;
};

TEST(Jump, GoesAsFarAsTheEdgeAllows)
{
    const Step allowed[] = {
        {"left onto column 0", dirLeft, 1, 20, 1, 0, 20, -16, 0},
        {"two left onto column 0", dirLeft, 2, 20, 2, 0, 20, -32, 0},
        {"right onto column 63", dirRight, 62, 20, 1, 63, 20, 16, 0},
        {"two right onto column 63", dirRight, 61, 20, 2, 63, 20, 32, 0},
        {"up onto row 0", dirUp, 20, 1, 1, 20, 0, 0, -16},
        {"two up onto row 0", dirUp, 20, 2, 2, 20, 0, 0, -32},
        {"down onto row 63", dirDown, 20, 62, 1, 20, 63, 0, 16},
        {"two down onto row 63", dirDown, 20, 61, 2, 20, 63, 0, 32},
    };
    for (const Step& t : allowed) {
        startPlayAt(1, 0, 1);
        g_player.column = t.column;
        g_player.row = t.row;
        g_player.facing = t.facing;
        jump(t.n);
        EXPECT_EQ(g_player.column, t.toColumn) << t.what;
        EXPECT_EQ(g_player.row, t.toRow) << t.what;
        EXPECT_EQ(g_player.moving, t.facing) << t.what;
        EXPECT_EQ(g_offX, t.offX) << t.what;
        EXPECT_EQ(g_offY, t.offY) << t.what;
        EXPECT_EQ(g_grid[t.column][t.row], 4) << t.what << ": the square left";
        EXPECT_EQ(g_grid[t.toColumn][t.toRow], 1) << t.what << ": the square landed on";
        // A two-square move passes over the middle square without touching it.
        if (t.n == 2) {
            EXPECT_EQ(g_grid[(t.column + t.toColumn) / 2][(t.row + t.toRow) / 2], 1) << t.what;
        }
    }
}

TEST(Jump, TheSquareLeftTurnsToItsOppositeAndTheLandingWeighs)
{
    for (int c = 0; c < 6; c++) {
        startPlayAt(1);
        g_player.facing = dirRight;
        g_grid[31][31] = c;
        g_grid[32][31] = 5;
        jump(1);
        EXPECT_EQ(g_grid[31][31], (c + 3) % 6) << "colour " << c;
        EXPECT_EQ(g_grid[32][31], 5);
        EXPECT_EQ(weights(), (Weights{2, 0, 0, 0, 2, 3})) << "landed on 5 from " << c;
    }
}

TEST(Jump, AMoveThatPassesTheGoalWinsTheLevel)
{
    startPlayAt(1);
    g_player.facing = dirUp;
    g_grid[31][30] = 0;
    setWeights({0, 32, 0, 0, 0, 0});
    jump(1);
    EXPECT_EQ(g_levelDone, 1);
    EXPECT_EQ(g_maxColour, 1);

    startPlayAt(1);
    g_player.facing = dirUp;
    setWeights({0, 29, 0, 0, 0, 0});
    jump(1);
    EXPECT_EQ(g_levelDone, 0);
}

// A clock frozen at `now` with `used` ms of the level played.
static void freezeClock(Uint32 now, Uint32 used)
{
    fakeClockSetStep(0);
    fakeClockSet(now);
    g_startTime = now - used;
    g_paused = 0;
    updateTime();
}

struct ComboMove {
    int comboNo;  // after the move
    int bonusMs;
};

TEST(Jump, LandingOnTheColourJustLeftBuildsACombo)
{
    const struct {
        const char* what;
        int difficulty;
        ComboMove moves[5];
    } table[] = {
        {"Normal", 0, {{1, 0}, {2, 1000}, {3, 2000}, {4, 3000}, {5, 4000}}},
        {"Hard", 1, {{1, 0}, {2, 0}, {3, 1000}, {4, 2000}, {5, 3000}}},
    };
    for (const auto& t : table) {
        // Along a row of one colour every move lands on the colour just left.
        startPlayAt(1, t.difficulty, 2);
        g_player.facing = dirRight;
        freezeClock(500000, 40000);
        int timeLeft = 40000;
        for (const ComboMove& m : t.moves) {
            g_comboTick = 0;
            jump(1);
            timeLeft += m.bonusMs;
            EXPECT_EQ(g_comboNo, m.comboNo) << t.what;
            EXPECT_EQ(g_comboTick, 30) << t.what;
            EXPECT_EQ(g_timeLeft, timeLeft) << t.what << " combo " << m.comboNo;
            updateTime();
            EXPECT_EQ(g_timeLeft, timeLeft) << t.what << ": the clock agrees";
        }
        // A landing on another colour ends the combo; the banner runs out on its own.
        g_grid[g_player.column + 1][31] = 3;
        g_comboTick = 12;
        jump(1);
        EXPECT_EQ(g_comboNo, 0) << t.what;
        EXPECT_EQ(g_comboTick, 12) << t.what;
        EXPECT_EQ(g_timeLeft, timeLeft) << t.what;
    }
    fakeClockSetStep(1);
}

TEST(Jump, ComboTimeNeverLeavesMoreThanTheLimit)
{
    const struct {
        const char* what;
        Uint32 now, used;
        int comboBefore;  // Normal: the move gives comboBefore seconds
        int timeLeft;     // after the move
        Uint32 startTime;
        // A clock held since heldFor ms before now, with `used` played at
        // the hold's start: 2 held, 3 its release asked in this frame.
        int paused = 0;
        Uint32 heldFor = 0;
    } table[] = {
        {"3 s with 1 s used gives the full limit", 500000, 1000, 3, 80000, 500000},
        {"3 s with 3 s used just fills it", 500000, 3000, 3, 80000, 500000},
        {"3 s with 5 s used", 500000, 5000, 3, 78000, 498000},
        {"across the tick counter's wrap", 500, 5000, 3, 78000, (Uint32)500 - 2000},
        {"a start in the future across the wrap", 500, 1000, 3, 80000, 500},
        // The unsigned span from a start far back also exceeds the limit:
        // the frame loop has already lost this level (its clock test came first).
        {"a clock run out by 2 s", 500000, 82000, 1, -1000, 500000},
        // Run out by just the second the move gives: the clock reads 0, and
        // the level is lost as before.
        {"a clock run out by the second the combo gives", 500000, 81000, 1, 0, 420000},
        // Measured to the hold's start, where play stopped.
        {"3 s with 1 s used, the clock held", 500000, 1000, 3, 80000, 490000, 2, 10000},
        {"3 s with 1 s used, in the frame whose hold's release is asked", 500000, 1000, 3, 80000,
         490000, 3, 10000},
        {"3 s with 5 s used, in the frame whose hold's release is asked", 500000, 5000, 3, 78000,
         488000, 3, 10000},
    };
    for (const auto& t : table) {
        startPlayAt(1);
        g_player.facing = dirDown;
        freezeClock(t.now - t.heldFor, t.used);
        if (t.paused) {
            g_paused = 1;
            updateTime();
            fakeClockSet(t.now);
            g_paused = t.paused;
        }
        g_comboNo = t.comboBefore;
        jump(1);
        EXPECT_EQ(g_timeLeft, t.timeLeft) << t.what;
        EXPECT_EQ(g_startTime, t.startTime) << t.what;
        if (t.timeLeft >= 0) {
            // A held clock runs again here, and counts on from the update
            // after its release.
            if (g_paused == 2)
                g_paused = 3;
            if (g_paused == 3)
                updateTime();
            updateTime();
            EXPECT_EQ(g_timeLeft, t.timeLeft) << t.what << ": the clock agrees";
        }
    }
    fakeClockSetStep(1);
}

TEST(Jump, TheComboCountsOnIntoTheNextLevel)
{
    startPlayAt(1);
    g_comboNo = 3;
    g_comboTick = 5;
    flushEvents();
    pressButton(buttonA);  // ends the intro; its release goes in the READY second
    g_level = 2;
    startLevel();
    EXPECT_EQ(g_comboNo, 3);
    // The clock runs; ten seconds into the level the move gives three back.
    fakeClockSet(g_startTime + 10000);
    updateTime();
    ASSERT_EQ(g_timeLeft, g_time - 10000);
    g_grid[31][32] = g_grid[31][31];
    jump(1);
    EXPECT_EQ(g_comboNo, 4);
    EXPECT_EQ(g_timeLeft, g_time - 7000);
}

TEST(Jump, UnderAGreyoutMovesRecolourAndComboButWeighNothing)
{
    startPlayAt(1);
    g_player.facing = dirLeft;
    freezeClock(500000, 20000);
    setWeights({0, 32, 0, 0, 0, 0});  // landing on 0 would win
    g_snowflakeX = 290;
    g_snowflakeY = 190;
    g_maxPoints = 32;
    g_maxColour = 1;
    g_comboNo = 1;
    g_greyout = 1;
    jump(1);
    EXPECT_EQ(g_player.column, 30);
    EXPECT_EQ(g_grid[31][31], 3);
    EXPECT_EQ(g_comboNo, 2);
    EXPECT_EQ(g_timeLeft, 61000);
    EXPECT_EQ(weights(), (Weights{0, 32, 0, 0, 0, 0}));
    EXPECT_EQ(g_maxPoints, 32);
    EXPECT_EQ(g_maxColour, 1);
    EXPECT_EQ(std::make_pair(g_snowflakeX, g_snowflakeY), std::make_pair(290, 190));
    EXPECT_EQ(g_levelDone, 0);
    g_greyout = 0;
    fakeClockSetStep(1);
}
