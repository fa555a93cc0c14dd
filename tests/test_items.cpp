// test_items.cpp -- the six bonus items in play: firing them from their
// slots, what each does frame by frame and when it is spent; the long
// jump's five jumps, the clock holds, the colour shift and its wipe, the
// paint, the random walk, and only one item in use at a time.
//
// Frames are run as playFrame runs them (the clock, then the items, then
// the input) with the fake clock frozen at each frame's tick, 30 ms apart,
// so every length is exact.
#include "harness/harness.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// Where the tests' frames begin, well away from tick 0.
const Uint32 firstTick = 1000000;

// The plain colours of the squares picture made for these tests; square 6
// is the greyout's grey.
const Uint8 squareColours[7][3] = {{200, 40, 40}, {200, 200, 40}, {40, 200, 40}, {40, 200, 200},
                                   {40, 40, 200}, {200, 40, 200}, {128, 128, 128}};

Uint16 squareColour(int c)
{
    return screenColour(squareColours[c][0], squareColours[c][1], squareColours[c][2]);
}

// The tick of frame f of a test.
Uint32 tickOf(int frame)
{
    return firstTick + (Uint32)(frameMs * frame);
}

// A press of a slot's button taken by the input of play.
void press(int button)
{
    pushButton(button, true);
    getInput();
}

void holdItem(int slot, int kind)
{
    g_item[slot] = ItemSlot{kind, slotHeld, 0};
}

int gridPattern(int column, int row)
{
    return (column + 2 * row + column * row) % colourCount;
}

void fillGridWithPattern()
{
    for (int x = 0; x < gridSize; x++)
        for (int y = 0; y < gridSize; y++)
            g_grid[x][y] = gridPattern(x, y);
}

// The direction and distance the next random walk will draw.
struct WalkDraw {
    int direction;
    int distance;
};
WalkDraw drawsOfSeed(unsigned seed)
{
    srandom(seed);
    int direction = rand() % 8;
    int distance = rand() % 5 + 15;
    return {direction, distance};
}

// A seed after which the walk draws this direction and distance.
unsigned seedFor(int direction, int distance)
{
    for (unsigned seed = 1; seed < 1000000; seed++) {
        WalkDraw d = drawsOfSeed(seed);
        if (d.direction == direction && d.distance == distance)
            return seed;
    }
    return 0;
}

// The column and row steps of the eight directions of the walk.
const int walkWays[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

// Where a walk from (column, row) ends: the way taken by the direction,
// turned back on an axis where it would leave the grid.
void walkTarget(int column, int row, WalkDraw d, int& endColumn, int& endRow)
{
    int dx = walkWays[d.direction][0] * d.distance;
    int dy = walkWays[d.direction][1] * d.distance;
    if (column + dx < 0 || column + dx > 63)
        dx = -dx;
    if (row + dy < 0 || row + dy > 63)
        dy = -dy;
    endColumn = column + dx;
    endRow = row + dy;
}

}  // namespace

class Items : public ::testing::Test {
protected:
    static std::string dir;

    // Squares in plain colours, so the wipe and the grey can be read off
    // the screen.
    static void SetUpTestSuite()
    {
        dir = makeGameDir(dataDir(), {"graphics/squares.png"});
        SDL_Surface* squares = newPicture(16 * 7, 16, 0, 0, 0);
        for (int c = 0; c < 7; c++)
            paintBox(squares, 16 * c, 0, 16, 16, squareColours[c][0], squareColours[c][1],
                     squareColours[c][2]);
        putPicture(squaresSurface, squares, dir, "squares");
    }

    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    void SetUp() override
    {
        ASSERT_NE(squaresSurface, nullptr);
        fakeClockSetStep(0);
        flushEvents();
        restart(1, 0);
        fillGridWithPattern();
        g_volume = 50;
    }

    void TearDown() override
    {
        flushEvents();
        fakeClockSetStep(1);
        g_volume = 20;
    }

    // A level's play begun at frame 0's tick.
    static void restart(int level, int colour)
    {
        fakeClockSet(tickOf(0));
        startPlayAt(level, 0, colour);
    }

    // Fires the item in slot 0 in the input of frame 0, as a player would.
    static void fireAtFrameZero(int kind)
    {
        holdItem(0, kind);
        frameAt(tickOf(0));
        press(buttonY);
    }
};

std::string Items::dir;

// Each kind from the press of its button to its end: what the press does,
// what the first frame starts, the frame in which the slot is spent, and
// that nothing of the effect is left in the frame after.
TEST_F(Items, EachKindStartsRunsAndEnds)
{
    struct Life {
        const char* name;
        int kind;
        int countAfterPress;
        int holdAfterFirstFrame;  // g_paused
        int greyAfterFirstFrame;
        int wipeAfterFirstFrame;  // g_gridShift
        int spentInFrame;         // 0: never by frames alone
    };
    const Life lives[] = {
        {"long jump", itemLongJump, 4, 0, 0, 0, 0},
        {"colour shift", itemColourShift, 0, 0, 0, 16, 16},
        // Spent in the first frame more than 5000 ms after its start:
        // 167 frames of 30 ms are 5010 ms.
        {"stop clock", itemStopClock, 0, 1, 0, 0, 168},
        {"random walk", itemRandomWalk, 0, 0, 0, 0, 1},
        {"greyout", itemGreyout, 0, 1, 1, 0, 168},
        {"paint", itemPaint, 0, 0, 0, 0, 1},
    };
    for (const Life& life : lives) {
        SCOPED_TRACE(life.name);
        restart(1, 0);
        fillGridWithPattern();
        fireAtFrameZero(life.kind);
        EXPECT_EQ(g_item[0].state, slotInUse);
        EXPECT_EQ(g_item[0].count, life.countAfterPress);

        frameAt(tickOf(1));
        EXPECT_EQ(g_paused, life.holdAfterFirstFrame);
        EXPECT_EQ(g_greyout, life.greyAfterFirstFrame);
        EXPECT_EQ(g_gridShift, life.wipeAfterFirstFrame);

        int spentIn = g_item[0].state == slotSpent ? 1 : 0;
        for (int f = 2; f <= 200 && spentIn == 0; f++) {
            frameAt(tickOf(f));
            if (g_item[0].state == slotSpent)
                spentIn = f;
        }
        EXPECT_EQ(spentIn, life.spentInFrame);
        if (spentIn == 0) {
            EXPECT_EQ(g_item[0].state, slotInUse) << "only its own jumps use it up";
            continue;
        }
        frameAt(tickOf(spentIn + 1));
        EXPECT_EQ(g_paused, 0) << "the clock runs again";
        EXPECT_EQ(g_greyout, 0);
        EXPECT_EQ(g_gridShift, 0);
    }
}

// Five presses, one jump of two squares each; a jump the edge refuses
// still costs one of the five.
TEST_F(Items, LongJumpCountsRefusedJumps)
{
    holdItem(0, itemLongJump);
    g_player.column = 62;
    g_player.row = 31;
    struct Jump {
        int facing;
        int column, row;
        int left;
    };
    const Jump jumps[] = {
        {dirRight, 62, 31, 4},  // one square of room: refused
        {dirLeft, 60, 31, 3},   {dirRight, 62, 31, 2},
        {dirRight, 62, 31, 1},  // refused again
        {dirUp, 62, 29, 0},
    };
    for (const Jump& j : jumps) {
        g_player.facing = j.facing;
        press(buttonY);
        EXPECT_EQ(g_player.column, j.column) << j.left << " left";
        EXPECT_EQ(g_player.row, j.row) << j.left << " left";
        if (j.left > 0) {
            EXPECT_EQ(g_item[0].state, slotInUse);
            EXPECT_EQ(g_item[0].count, j.left);
        }
    }
    EXPECT_EQ(g_item[0].state, slotSpent);
    EXPECT_EQ(g_offY, -32) << "the last jump slides two squares";
    press(buttonY);
    EXPECT_EQ(g_player.row, 29) << "a spent long jump jumps no more";
}

// The clock stands still from the hold's start to its end; afterwards it
// goes on from where it stood, less only the frame in which the hold was
// asked for and the frame in which its end was.
TEST_F(Items, StopClockAndGreyoutHoldTheClockFiveSeconds)
{
    for (int kind : {itemStopClock, itemGreyout}) {
        SCOPED_TRACE(kind == itemStopClock ? "stop clock" : "greyout");
        restart(1, 0);
        fireAtFrameZero(kind);
        frameAt(tickOf(1));
        int held = g_timeLeft;
        EXPECT_EQ(held, g_time - frameMs) << "the clock ran up to the start";
        for (int f = 2; f <= 168; f++) {
            frameAt(tickOf(f));
            ASSERT_EQ(g_timeLeft, held) << "frame " << f;
            ASSERT_EQ(g_greyout, kind == itemGreyout && f < 168 ? 1 : 0) << "frame " << f;
            ASSERT_EQ(g_item[0].state, f < 168 ? slotInUse : slotSpent) << "frame " << f;
        }
        frameAt(tickOf(169));
        EXPECT_EQ(g_timeLeft, held) << "the end of the hold is taken, the time not yet counted";
        frameAt(tickOf(170));
        EXPECT_EQ(g_timeLeft, held - 2 * frameMs);
        frameAt(tickOf(200));
        EXPECT_EQ(g_timeLeft, held - 32 * frameMs);
    }
}

// Exactly 5000 ms after its start the hold still stands; one more ends it.
TEST_F(Items, AHoldEndsOnlyOnceMoreThanFiveSecondsHavePassed)
{
    for (int kind : {itemStopClock, itemGreyout}) {
        SCOPED_TRACE(kind == itemStopClock ? "stop clock" : "greyout");
        restart(1, 0);
        fireAtFrameZero(kind);
        frameAt(tickOf(1));
        frameAt(tickOf(1) + 5000);
        EXPECT_EQ(g_item[0].state, slotInUse);
        frameAt(tickOf(1) + 5001);
        EXPECT_EQ(g_item[0].state, slotSpent);
        EXPECT_EQ(g_paused, 3) << "the clock is asked to run again";
    }
}

// A move under each item: the square left turns to its opposite and the
// combo counts whatever runs; under a greyout the move weighs nothing and
// cannot win, under a stop clock it weighs and wins as ever, and a combo's
// seconds reach the held clock.
TEST_F(Items, MovesUnderAStopClockWinAndUnderAGreyoutDoNot)
{
    struct Case {
        const char* what;
        int kind;  // -1: no item
        bool weighs;
    };
    const Case cases[] = {
        {"no item", -1, true},
        {"stop clock", itemStopClock, true},
        {"greyout", itemGreyout, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart(3, 4);
        // Ten seconds played, so that a combo's second is not cut at the limit.
        g_startTime -= 10000;
        frameAt(tickOf(0));
        if (c.kind >= 0) {
            holdItem(0, c.kind);
            press(buttonY);
        }
        frameAt(tickOf(1));
        frameAt(tickOf(2));
        ASSERT_EQ(g_paused, c.kind >= 0 ? 2 : 0);
        // Landing on colour 4 once more lifts it past the goal.
        g_weights[4] = g_scoreNeeded;
        g_comboNo = 1;
        int timeBefore = g_timeLeft;
        g_player.facing = dirRight;
        press(buttonX);
        EXPECT_EQ(g_player.column, 32);
        EXPECT_EQ(g_grid[31][31], 1) << "the square left turns to its opposite";
        EXPECT_EQ(g_comboNo, 2) << "landing on the colour left counts on";
        EXPECT_EQ(g_timeLeft, timeBefore + 1000) << "the second combo move gives a second";
        EXPECT_EQ(g_levelDone, c.weighs ? 1 : 0);
        EXPECT_EQ(g_weights[4], c.weighs ? g_scoreNeeded + 3 : g_scoreNeeded);
    }
}

TEST_F(Items, GreyoutDrawsEverySquareGrey)
{
    fireAtFrameZero(itemGreyout);
    frameAt(tickOf(1));
    drawGrid(0, 0);
    // The 15 x 15 squares wholly on the grid area, x and y 0 to 239.
    EXPECT_EQ(countPixels(squareColour(6), 0, 0, 240, 240), 240 * 240);
    for (int f = 2; f <= 168; f++)
        frameAt(tickOf(f));
    drawGrid(0, 0);
    EXPECT_EQ(countPixels(squareColour(6), 0, 0, 240, 240), 0) << "the colours come back";
    EXPECT_EQ(countPixels(squareColour(g_grid[31][31]), 112, 112, 16, 16), 256);
}

// Every square of the grid moves two colours on at once, off the screen
// too and the player's own; the weights stay. On screen each square keeps
// its old colour in a strip at its left, 16 pixels wide in the frame of the
// shift and one narrower each frame after, down to 2, then none.
TEST_F(Items, ColourShiftMovesEverySquareAndWipesOver15Frames)
{
    g_weights[2] = 7;
    g_weights[5] = 4;
    fireAtFrameZero(itemColourShift);
    for (int f = 1; f <= 17; f++) {
        frameAt(tickOf(f));
        int wide = f <= 15 ? 17 - f : 0;
        EXPECT_EQ(g_gridShift, wide) << "frame " << f;
        EXPECT_EQ(g_item[0].state, f < 16 ? slotInUse : slotSpent) << "frame " << f;
        drawGrid(0, 0);
        // The row of squares of grid row 30 across the grid area.
        for (int i = 2; i <= 16; i++) {
            int column = 31 - 9 + i;
            int x = -32 + 16 * i;
            int oldColour = gridPattern(column, 30);
            int newColour = (oldColour + 2) % colourCount;
            ASSERT_EQ(countPixels(squareColour(oldColour), x, 96, wide, 16), wide * 16)
                << "frame " << f << ", column " << column;
            ASSERT_EQ(countPixels(squareColour(newColour), x + wide, 96, 16 - wide, 16),
                      (16 - wide) * 16)
                << "frame " << f << ", column " << column;
        }
    }
    for (int x = 0; x < gridSize; x++)
        for (int y = 0; y < gridSize; y++)
            ASSERT_EQ(g_grid[x][y], (gridPattern(x, y) + 2) % colourCount) << x << ", " << y;
    EXPECT_EQ(g_weights[2], 7);
    EXPECT_EQ(g_weights[5], 4);
    EXPECT_EQ(g_weights[0], 0);
}

// The eight neighbours take the leading colour, the diagonals its wheel
// neighbours, only where the grid has them; nothing else changes.
TEST_F(Items, PaintSetsTheNeighboursThatExist)
{
    struct Case {
        int column, row;
    };
    const Case cases[] = {{0, 0}, {63, 63}, {0, 63}, {63, 0}, {0, 40}, {40, 63}, {31, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "player at " << c.column << ", " << c.row);
        restart(2, 3);
        g_player.column = c.column;
        g_player.row = c.row;
        g_maxColour = 5;
        g_weights[5] = 9;
        g_snowflakeX = 290;
        int expected[gridSize][gridSize];
        for (int x = 0; x < gridSize; x++)
            for (int y = 0; y < gridSize; y++)
                expected[x][y] = 3;
        const int around[8][3] = {{0, 1, 5},  {0, -1, 5}, {1, 0, 5},  {-1, 0, 5},
                                  {1, 1, 0},  {-1, -1, 0}, {-1, 1, 4}, {1, -1, 4}};
        for (const auto& a : around) {
            int x = c.column + a[0], y = c.row + a[1];
            if (x >= 0 && x < gridSize && y >= 0 && y < gridSize)
                expected[x][y] = a[2];
        }
        fireAtFrameZero(itemPaint);
        frameAt(tickOf(1));
        EXPECT_EQ(g_item[0].state, slotSpent);
        for (int x = 0; x < gridSize; x++)
            for (int y = 0; y < gridSize; y++)
                ASSERT_EQ(g_grid[x][y], expected[x][y]) << "square " << x << ", " << y;
        EXPECT_EQ(g_weights[5], 9);
        EXPECT_EQ(g_maxColour, 5);
        EXPECT_EQ(g_snowflakeX, 290);
    }
}

// The two walks worked out for the game: right 17 from column 60 turns
// back at the edge to column 43; up 15 from row 5 turns back to row 20.
// Each step waits 20 ms.
TEST_F(Items, RandomWalkWorkedExamples)
{
    struct Case {
        int column, row, direction, distance, endColumn, endRow;
    };
    const Case cases[] = {{60, 31, 1, 17, 43, 31}, {31, 5, 2, 15, 31, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction);
        unsigned seed = seedFor(c.direction, c.distance);
        ASSERT_NE(seed, 0u);
        restart(1, 0);
        g_player.column = c.column;
        g_player.row = c.row;
        fireAtFrameZero(itemRandomWalk);
        srandom(seed);
        frameAt(tickOf(1));
        EXPECT_EQ(g_player.column, c.endColumn);
        EXPECT_EQ(g_player.row, c.endRow);
        EXPECT_EQ(fakeClockNow(), tickOf(1) + 20u * (Uint32)c.distance);
        EXPECT_EQ(g_item[0].state, slotSpent);
    }
}

// All eight directions from the corners, the middle, and from where the
// way would end on the edge or one square past it: the walk ends where
// the way, turned back at the edge, leads; it turns the player, moves the
// view, recolours, weighs and counts nothing.
TEST_F(Items, RandomWalkTurnsBackAtTheEdges)
{
    std::vector<unsigned> seeds;
    for (int direction = 0; direction < 8; direction++) {
        unsigned seed = seedFor(direction, 15 + direction % 5);
        ASSERT_NE(seed, 0u);
        seeds.push_back(seed);
    }
    for (unsigned seed : seeds) {
        WalkDraw d = drawsOfSeed(seed);
        const int* w = walkWays[d.direction];
        // A start from which the way ends `past` squares beyond the edge.
        auto nearEdge = [&](int step, int past) {
            return step > 0 ? 63 - d.distance + past : step < 0 ? d.distance - past : 31;
        };
        const int starts[][2] = {{0, 0},
                                 {63, 63},
                                 {60, 5},
                                 {5, 60},
                                 {31, 31},
                                 {18, 45},
                                 {nearEdge(w[0], 1), nearEdge(w[1], 1)},
                                 {nearEdge(w[0], 0), nearEdge(w[1], 0)}};
        for (const auto& start : starts) {
            SCOPED_TRACE(::testing::Message() << "direction " << d.direction << ", distance "
                                              << d.distance << " from " << start[0] << ", "
                                              << start[1]);
            restart(1, 0);
            fillGridWithPattern();
            g_player.column = start[0];
            g_player.row = start[1];
            g_player.facing = dirLeft;
            g_comboNo = 2;
            g_weights[1] = 6;
            fireAtFrameZero(itemRandomWalk);
            srandom(seed);
            frameAt(tickOf(1));
            int endColumn, endRow;
            walkTarget(start[0], start[1], d, endColumn, endRow);
            EXPECT_EQ(g_player.column, endColumn);
            EXPECT_EQ(g_player.row, endRow);
            EXPECT_EQ(g_player.facing, dirLeft);
            EXPECT_EQ(g_player.moving, dirNone);
            EXPECT_EQ(g_offX, 0);
            EXPECT_EQ(g_offY, 0);
            EXPECT_EQ(g_comboNo, 2);
            EXPECT_EQ(g_weights[1], 6);
            bool gridKept = true;
            for (int x = 0; x < gridSize; x++)
                for (int y = 0; y < gridSize; y++)
                    gridKept = gridKept && g_grid[x][y] == gridPattern(x, y);
            EXPECT_TRUE(gridKept);
        }
    }
}

// Each step is drawn as a frame of play: just before the next step's
// picture is drawn, the screen shows the grid around the square the
// player stood on after the step before.
TEST_F(Items, RandomWalkIsDrawnStepByStep)
{
    unsigned seed = seedFor(6, 17);
    ASSERT_NE(seed, 0u);
    g_player.column = 20;
    g_player.row = 40;
    fireAtFrameZero(itemRandomWalk);
    auto showsViewFrom = [](int column, int row) {
        const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {1, 1}};
        for (const auto& a : around) {
            Uint16 colour = squareColour(gridPattern(column + a[0], row + a[1]));
            if (countPixels(colour, 112 + 16 * a[0], 112 + 16 * a[1], 16, 16) != 256)
                return false;
        }
        return true;
    };
    int steps = 0;
    fakeClockOnDelay([&](Uint32) {
        steps++;
        // The player has just made step `steps`, up and to the right.
        if (steps > 1) {
            EXPECT_TRUE(showsViewFrom(g_player.column - 1, g_player.row + 1)) << "step " << steps;
        }
    });
    srandom(seed);
    frameAt(tickOf(1));
    fakeClockOnDelay(nullptr);
    EXPECT_EQ(steps, 17);
    EXPECT_EQ(g_player.column, 37);
    EXPECT_EQ(g_player.row, 23);
    EXPECT_TRUE(showsViewFrom(37, 23)) << "the last step";
}

// The walk takes one waiting event per step: the volume buttons step the
// music, anything else is dropped, and the walk goes on to its end.
TEST_F(Items, VolumeButtonsWorkDuringARandomWalk)
{
    unsigned seed = seedFor(3, 16);
    ASSERT_NE(seed, 0u);
    fireAtFrameZero(itemRandomWalk);
    pushButton(buttonVolumeUp, true);
    pushButton(buttonVolumeUp, false);
    pushButton(buttonX, true);
    pushButton(buttonVolumeUp, true);
    pushButton(buttonVolumeDown, true);
    pushButton(buttonVolumeUp, true);
    for (int i = 0; i < 14; i++)
        pushButton(buttonX, true);
    srandom(seed);
    frameAt(tickOf(1));
    EXPECT_EQ(g_volume, 70);
    EXPECT_EQ(g_player.column, 31);
    EXPECT_EQ(g_player.row, 47);
    EXPECT_EQ(pendingEvents(), 20 - 16) << "one event taken per step";
    EXPECT_EQ(g_grid[31][31], gridPattern(31, 31)) << "no X press jumped";
}

// While one slot is in use the others' buttons do nothing and they stay
// held; a spent slot's button never does anything. Once the item is over,
// another may be fired.
TEST_F(Items, OnlyOneItemInUseAtATime)
{
    holdItem(0, itemStopClock);
    holdItem(1, itemColourShift);
    g_item[2] = ItemSlot{itemPaint, slotSpent, 0};
    frameAt(tickOf(0));
    press(buttonY);
    int f = 1;
    frameAt(tickOf(f));
    press(buttonA);
    press(buttonB);
    frameAt(tickOf(++f));
    EXPECT_EQ(g_item[1].state, slotHeld);
    EXPECT_EQ(g_item[2].state, slotSpent);
    EXPECT_EQ(g_gridShift, 0);
    EXPECT_EQ(g_grid[31][32], gridPattern(31, 32)) << "no paint";
    while (g_item[0].state == slotInUse && f < 400)
        frameAt(tickOf(++f));
    press(buttonA);
    EXPECT_EQ(g_item[1].state, slotInUse);
    frameAt(tickOf(++f));
    EXPECT_EQ(g_gridShift, 16);

    // The same while a long jump still has jumps left.
    restart(1, 0);
    holdItem(0, itemPaint);
    holdItem(2, itemLongJump);
    g_player.facing = dirDown;
    press(buttonB);
    press(buttonY);
    EXPECT_EQ(g_item[0].state, slotHeld);
    press(buttonB);
    EXPECT_EQ(g_item[2].count, 3);
    EXPECT_EQ(g_player.row, 35);
}

// A new game holds nothing: no slot's button does anything, by button or key.
TEST_F(Items, NewGameSlotsDoNothing)
{
    startGame();
    setLevelValues();
    fillGridWithPattern();
    g_player.facing = dirUp;
    for (int button : {buttonY, buttonA, buttonB})
        press(button);
    for (SDLKey key : {SDLK_e, SDLK_s, SDLK_d}) {
        pushKey(key, true);
        getInput();
    }
    for (int f = 0; f < 20; f++)
        frameAt(tickOf(f));
    const int kinds[3] = {itemStopClock, itemStopClock, itemColourShift};
    for (int s = 0; s < 3; s++) {
        EXPECT_EQ(g_item[s].state, slotSpent);
        EXPECT_EQ(g_item[s].kind, kinds[s]);
    }
    EXPECT_EQ(g_player.row, 31);
    EXPECT_EQ(g_paused, 0);
    EXPECT_EQ(g_gridShift, 0);
    EXPECT_EQ(g_grid[30][30], gridPattern(30, 30));
}
