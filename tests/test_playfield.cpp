// test_playfield.cpp -- the grid seen from the player, grey-out and the
// colour wipe, the player's picture and the combo banner, the wheel marker,
// the meter and the bonus wheel, read back from the screen's pixels and
// compared with the pictures themselves.
#include "harness/harness.h"
#include "harness/spritecheck.h"

#include <algorithm>
#include <string>

// Sets the game's global state, calls its drawing functions and checks the pixels they leave on
// the screen. Apart from the bonus wheel's test, which compares with the level-start picture, each
// test draws what lies underneath, calls keepScreen(), makes the drawing under test and compares
// the result with the kept copy. That order matters: a copy taken too late would already hold the
// drawing. The fixture owns the one copy and puts the wipe and grey-out globals back afterwards,
// while a test that changes other globals needs them set again by itself or by the next start.
class Playfield : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(squaresSurface, nullptr);
        ASSERT_NE(backgroundBitmap, nullptr);
        // The start comes before the grid is filled, so the pattern below replaces whatever
        // squares the start left there.
        startPlayAt(1);
        // Every square's colour tells its column from its row.
        for (int x = 0; x < 64; x++)
            for (int y = 0; y < 64; y++)
                g_grid[x][y] = (x + 2 * y) % 6;
    }
    void TearDown() override
    {
        // Freeing a null surface does nothing, so a test that never kept the screen ends here
        // without harm.
        SDL_FreeSurface(before);
        before = nullptr;
        g_greyout = 0;
        g_gridShift = 0;
        g_gridLastColour = 0;
    }
    // The screen as it stands, kept to compare with after a drawing.
    void keepScreen()
    {
        // Each call drops the previous copy, so a loop can keep the screen once per table row
        // without leaking surfaces.
        SDL_FreeSurface(before);
        before = copyOfScreen();
    }
    SDL_Surface* before = nullptr;
};

// Mismatches of a picture's rectangle drawn at (x, y), clipped to the grid
// area x 0-239 (the panel covers the rest in a frame).
static int gridAreaMismatches(SDL_Surface* before, SDL_Surface* picture, int srcX, int srcY, int x,
                              int y, int w, int h)
{
    // The source corner moves by as much as the left and top edges are cut. A 16-pixel square at x
    // = -8 gives left 0 and right 8, so the 8 columns from srcX + 8 are compared at x 0.
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + w, 240), bottom = std::min(y + h, 240);
    // A rectangle wholly outside the area counts as no mismatch, so callers may pass every square
    // of the view without sorting them first.
    if (right <= left || bottom <= top)
        return 0;
    return spriteMismatches(before, picture, srcX + left - x, srcY + top - y, left, top,
                            right - left, bottom - top);
}

TEST_F(Playfield, TheViewShowsTheSquaresAroundThePlayerAndTheBackdropBeyondTheGrid)
{
    const struct {
        const char* what;
        int column, row, offX, offY;
    } views[] = {
        {"at the corner (0, 0)", 0, 0, 0, 0},
        {"at the corner (63, 63)", 63, 63, 0, 0},
        {"at the corner (63, 0)", 63, 0, 0, 0},
        {"in the middle", 31, 31, 0, 0},
        {"sliding left at the left edge", 0, 31, -8, 0},
        {"a long jump down to the bottom edge", 40, 63, 0, 32},
        {"sliding up", 31, 5, 0, -4},
    };
    for (const auto& v : views) {
        g_player.column = v.column;
        g_player.row = v.row;
        drawBackground();
        keepScreen();
        drawGrid(v.offX, v.offY);
        int backdropCells = 0;
        for (int j = 0; j < 19; j++) {
            for (int i = 0; i < 19; i++) {
                // The view is 19 by 19 squares with the player's at index 9, which lands at -32 +
                // 16 * 9 = 112. Two spare squares on each side keep the 240 pixels covered for
                // slides of up to 32 either way.
                int column = v.column - 9 + i, row = v.row - 9 + j;
                int x = v.offX - 32 + 16 * i, y = v.offY - 32 + 16 * j;
                bool inGrid = column >= 0 && column < 64 && row >= 0 && row < 64;
                // A backdrop cell is compared with the same place in the backdrop picture, hence
                // x, y as both source and target; a square is compared with the tile of its
                // colour, 16 pixels per colour.
                int mismatches =
                    inGrid ? gridAreaMismatches(before, squaresSurface, 16 * g_grid[column][row], 0,
                                                x, y, 16, 16)
                           : gridAreaMismatches(before, backgroundBitmap, x, y, x, y, 16, 16);
                EXPECT_EQ(mismatches, 0) << v.what << ": square " << column << ", " << row;
                if (!inGrid && x >= 0 && x < 240 && y >= 0 && y < 240)
                    backdropCells++;
            }
        }
        if (v.column == 31 && v.row == 31) {
            EXPECT_EQ(backdropCells, 0) << v.what;
        }
        if (v.column == 0 && v.row == 0) {
            // At rest, indices 2 to 16 are on show, 15 each way. From the corner only indices 9 to
            // 16 fall inside the grid, 8 each way, which leaves 225 - 64 = 161 cells of backdrop.
            EXPECT_EQ(backdropCells, 15 * 15 - 8 * 8) << v.what;
        }
    }
}

TEST_F(Playfield, ThePlayersSquareLiesAt112)
{
    // Seen from square (31, 31); during a slide the view is still on the
    // square the player came from.
    const struct {
        const char* what;
        // Each row names the square that the offset brings to 112. With offX 16, column 30 has
        // index 8 and lies at 16 - 32 + 128 = 112; with offY -32, row 33 has index 11 and lies at
        // -32 - 32 + 176 = 112.
        int offX, offY, column, row;
    } table[] = {
        {"at rest", 0, 0, 31, 31},
        {"one square right, first frame", 16, 0, 30, 31},
        {"two squares up, first frame", 0, -32, 31, 33},
    };
    for (const auto& t : table) {
        for (auto& column : g_grid)
            for (int& c : column)
                c = 0;
        g_grid[t.column][t.row] = 3;
        drawBackground();
        keepScreen();
        drawGrid(t.offX, t.offY);
        EXPECT_EQ(spriteMismatches(before, squaresSurface, 48, 0, 112, 112, 16, 16), 0) << t.what;
        EXPECT_EQ(spriteMismatches(before, squaresSurface, 0, 0, 96, 112, 16, 16), 0) << t.what;
        // Colour 0 must not match here, which shows that the comparison can tell the marked square
        // from its neighbours.
        EXPECT_NE(spriteMismatches(before, squaresSurface, 0, 0, 112, 112, 16, 16), 0) << t.what;
    }
}

TEST_F(Playfield, GreyOutAndTheColourWipe)
{
    const struct {
        const char* what;
        int greyout, shift, lastColour;
        int oldStrip;  // pixels at the left of each square in the old colour
        bool grey;
    } table[] = {
        {"grey-out: every square grey", 1, 0, 0, 0, true},
        {"a wipe of 16 shows only the old colours", 0, 16, 2, 16, false},
        {"a wipe of 1 leaves a one-pixel strip", 0, 1, 2, 1, false},
        {"a wipe of a shift by 4", 0, 9, 4, 9, false},
        {"a wipe under grey-out is drawn in colour", 1, 5, 2, 5, false},
    };
    for (const auto& t : table) {
        g_greyout = t.greyout;
        g_gridShift = t.shift;
        g_gridLastColour = t.lastColour;
        drawBackground();
        keepScreen();
        drawGrid(0, 0);
        // The squares wholly inside the grid area, the player's among them.
        for (int j = 2; j <= 16; j++) {
            for (int i = 2; i <= 16; i++) {
                // The position is not set in this test, so these indices count on the start having
                // put the player on (31, 31).
                int c = g_grid[31 - 9 + i][31 - 9 + j];
                // The old colour is the present one less the shift, wrapped round the six colours.
                // Colour 1 after a shift by 4 was (1 - 4 + 6) % 6 = 3; without the + 6 the
                // remainder could be negative.
                int old = (c - t.lastColour + 6) % 6;
                int x = 16 * i - 32, y = 16 * j - 32;
                int mismatches;
                if (t.grey) {
                    mismatches = spriteMismatches(before, squaresSurface, 96, 0, x, y, 16, 16);
                } else {
                    mismatches =
                        spriteMismatches(before, squaresSurface, 16 * old, 0, x, y, t.oldStrip, 16);
                    // The new colour starts at the same offset inside its tile as on the screen,
                    // so a strip of 9 leaves 7 pixels taken from 16 * c + 9. A full strip of 16
                    // leaves nothing to compare.
                    if (t.oldStrip < 16)
                        mismatches += spriteMismatches(before, squaresSurface, 16 * c + t.oldStrip, 0,
                                                       x + t.oldStrip, y, 16 - t.oldStrip, 16);
                }
                EXPECT_EQ(mismatches, 0) << t.what << ": square at " << x << ", " << y;
            }
        }
    }
}

TEST_F(Playfield, ThePlayerIsDrawnInTheFrameOfItsFacingAndStep)
{
    ASSERT_NE(playerBitmap, nullptr);
    const struct {
        // The frames lie in fours by facing: left from 0, right from 4, up from 8 and down from
        // 12, with the step added. Facing up at step 2 is therefore frame 10.
        int facing, animFrame, frame;
    } table[] = {{dirDown, 0, 12}, {dirLeft, 3, 3}, {dirRight, 1, 5}, {dirUp, 2, 10}, {dirLeft, 0, 0}};
    for (const auto& t : table) {
        g_player.facing = t.facing;
        g_player.animFrame = t.animFrame;
        // A tick of 0 keeps the combo banner away, which would otherwise change the pixels above
        // the player that must stay as they were.
        g_comboTick = 0;
        drawBackground();
        drawGrid(0, 0);
        keepScreen();
        drawPlayer();
        EXPECT_EQ(spriteMismatches(before, playerBitmap, 16 * t.frame, 0, 112, 92, 16, 32), 0)
            << "frame " << t.frame;
        // Nothing else is drawn.
        EXPECT_EQ(changedPixels(before, 0, 0, 240, 92), 0) << "frame " << t.frame;
    }
}

// The screen as the combo banner should leave it: the banner over `before`
// and the bonus text over the banner.
static SDL_Surface* bannerOver(SDL_Surface* before, const std::string& text)
{
    // Converting to the surface's own format makes a separate copy, so the kept screen stays
    // unchanged. The caller must free the result.
    SDL_Surface* expected = SDL_ConvertSurface(before, before->format, SDL_SWSURFACE);
    SDL_Rect from = {0, 0, 48, 32};
    SDL_Rect at = {96, 0, 0, 0};
    SDL_BlitSurface(comboBitmap, &from, expected, &at);
    SDL_Surface* rendered = TTF_RenderText_Solid(font10, text.c_str(), SDL_Color{0, 0, 0, 0});
    SDL_Rect textAt = {100, 14, 0, 0};
    SDL_BlitSurface(rendered, nullptr, expected, &textAt);
    SDL_FreeSurface(rendered);
    return expected;
}

TEST_F(Playfield, TheComboBannerShowsTheSecondsTheMoveGaveBack)
{
    ASSERT_NE(comboBitmap, nullptr);
    const struct {
        const char* what;
        // The seconds are the combo number less 1 on Normal and less 2 on Hard, and no banner
        // appears when that gives 0. The twelfth on Hard gives 10. A tick of 1 still shows the
        // banner; 0 or below does not.
        int difficulty, comboNo, comboTick;
        const char* text;  // nullptr: no banner
    } table[] = {
        {"Normal, first combo move", 0, 1, 30, nullptr},
        {"Normal, second", 0, 2, 30, "+1secs"},
        {"Normal, fifth", 0, 5, 1, "+4secs"},
        {"Hard, second", 1, 2, 30, nullptr},
        {"Hard, third", 1, 3, 30, "+1secs"},
        {"Hard, twelfth", 1, 12, 8, "+10secs"},
        {"run out", 0, 4, 0, nullptr},
        {"long run out", 0, 4, -40, nullptr},
    };
    for (const auto& t : table) {
        g_difficulty = t.difficulty;
        g_comboNo = t.comboNo;
        g_comboTick = t.comboTick;
        drawBackground();
        drawGrid(0, 0);
        keepScreen();
        drawPlayer();
        // The tick goes down by one with every drawing, even when no banner shows or it is already
        // below zero.
        EXPECT_EQ(g_comboTick, t.comboTick - 1) << t.what;
        if (!t.text) {
            EXPECT_EQ(changedPixels(before, 0, 0, 240, 92), 0) << t.what;
            continue;
        }
        SDL_Surface* expected = bannerOver(before, t.text);
        EXPECT_EQ(changedPixels(expected, 96, 0, 48, 32), 0) << t.what;
        SDL_FreeSurface(expected);
        // Another number would show.
        SDL_Surface* wrong = bannerOver(before, std::string("+") + std::to_string(t.comboNo) + "secs");
        // The combo number itself serves as the wrong text, such as +5secs where +4secs is due, to
        // show that the match above depends on the digits.
        EXPECT_GT(changedPixels(wrong, 96, 0, 48, 32), 0) << t.what;
        SDL_FreeSurface(wrong);
    }
    // TearDown() leaves the difficulty alone, so it is put back here for the tests that follow.
    g_difficulty = 0;
}

TEST_F(Playfield, TheMarkerIsCentredOnItsPosition)
{
    ASSERT_NE(snowflakeBitmap, nullptr);
    const struct {
        int x, y;
    } table[] = {{279, 199}, {280, 172}, {304, 213}, {256, 185}, {280, 226}};
    for (const auto& t : table) {
        g_snowflakeX = t.x;
        g_snowflakeY = t.y;
        drawMenuImage();
        keepScreen();
        drawSnowflake();
        EXPECT_EQ(spriteMismatches(before, snowflakeBitmap, 0, 0, t.x - 4, t.y - 4, 9, 9), 0)
            << t.x << ", " << t.y;
        EXPECT_GT(changedPixels(before, t.x - 4, t.y - 4, 9, 9), 0) << t.x << ", " << t.y;
        // Equal counts in the 21-pixel box and the 9-pixel one mean that every changed pixel lies
        // in the inner box. The meter is drawn by the same call, but its rows end at 155, above
        // the box even where the two share column 246.
        EXPECT_EQ(changedPixels(before, t.x - 10, t.y - 10, 21, 21),
                  changedPixels(before, t.x - 4, t.y - 4, 9, 9))
            << t.x << ", " << t.y << ": nothing around it";
    }
}

TEST_F(Playfield, TheMeterGrowsUpFromRow155)
{
    ASSERT_NE(meterBitmap, nullptr);
    const struct {
        // The height is 57 * maxPoints / scoreNeeded, rounded down: 16 of 32 gives 28.5 and so 28,
        // and 1 of 119 gives 0.
        int maxPoints, scoreNeeded, height;
    } table[] = {{0, 32, 0}, {32, 32, 57}, {16, 32, 28}, {31, 32, 55}, {11, 35, 17}, {70, 71, 56},
                 {1, 119, 0}};
    for (const auto& t : table) {
        g_maxPoints = t.maxPoints;
        g_scoreNeeded = t.scoreNeeded;
        drawMenuImage();
        keepScreen();
        drawSnowflake();
        // Row 155 belongs to the bar at any height, so it shows height + 1 rows: one row at height
        // 0, and rows 98 to 155 when full. The picture is read from its top row, so a short bar
        // lacks the picture's lower part.
        int top = 155 - t.height;
        EXPECT_EQ(spriteMismatches(before, meterBitmap, 0, 0, 244, top, 3, t.height + 1), 0)
            << t.maxPoints << " of " << t.scoreNeeded;
        // Every row of the bar shows, and nothing of it above or below.
        for (int y = top; y <= 155; y++)
            EXPECT_GT(changedPixels(before, 244, y, 3, 1), 0) << "row " << y;
        EXPECT_EQ(changedPixels(before, 244, 0, 3, top), 0) << t.maxPoints << " of " << t.scoreNeeded;
        EXPECT_EQ(changedPixels(before, 244, 156, 3, 84), 0);
    }
}

TEST_F(Playfield, TheBonusWheelShowsEachColoursItem)
{
    ASSERT_NE(levelstartBitmap, nullptr);
    ASSERT_NE(itemsBitmap, nullptr);
    const int place[6][2] = {{150, 87}, {192, 105}, {192, 162}, {150, 181}, {110, 162}, {109, 105}};
    const int deals[][6] = {{0, 1, 2, 3, 4, 5}, {5, 3, 1, 0, 2, 4}, {2, 4, 0, 5, 1, 3}};
    for (const auto& deal : deals) {
        // The index is the colour and the value its item, so each deal moves the icons among fixed
        // places. An icon that followed its item number instead of its colour would fail on the
        // second deal.
        std::copy(deal, deal + 6, g_items);
        drawColourWheel();
        for (int c = 0; c < 6; c++) {
            EXPECT_EQ(spriteMismatches(levelstartBitmap, itemsBitmap, 20 * deal[c], 0, place[c][0],
                                       place[c][1], 20, 20),
                      0)
                << "colour " << c << " with item " << deal[c];
        }
        // Away from the icons the picture is the level-start picture.
        EXPECT_EQ(changedPixels(levelstartBitmap, 0, 0, 320, 80), 0);
        // The icons span rows 87 to 200, so this strip and the one at the top lie clear of them.
        EXPECT_EQ(changedPixels(levelstartBitmap, 0, 210, 320, 30), 0);
    }
    // The fixture does not restore the items, so each colour gets the item of its own number
    // again.
    for (int k = 0; k < 6; k++)
        g_items[k] = k;
}

// The squares of the view that lie under the panel or off the screen are
// left out: the grid stops at the panel, and the frame is every pixel what
// copying all the view's squares and then the panel backdrop gives.
TEST_F(Playfield, TheGridStopsAtThePanelAndTheFrameIsAsTheWholeViewDrawn)
{
    ASSERT_NE(backgroundBitmap, nullptr);
    const struct {
        const char* what;
        // With offX 32 the last column of squares starts at 288, and the four columns from 240 on
        // lie wholly under the panel.
        int column, row, offX, offY, shift;
    } table[] = {
        {"mid-slide to the right, furthest into the panel", 31, 31, 32, 0, 0},
        {"mid-slide to the left", 31, 31, -32, 0, 0},
        {"sliding down", 31, 31, 0, 28, 0},
        {"sliding up, during a wipe", 31, 31, 0, -12, 8},
        {"at the right edge of the grid", 63, 40, 8, 0, 0},
        {"at the top-left corner", 0, 0, 0, 0, 0},
    };
    for (int c = 0; c < 64; c++)
        for (int r = 0; r < 64; r++)
            g_grid[c][r] = (7 * c + 3 * r) % 6;
    for (const auto& t : table) {
        g_player.column = t.column;
        g_player.row = t.row;
        g_gridShift = t.shift;
        g_gridLastColour = 2;
        drawBackground();
        // This builds the reference frame: every square of the view inside the grid is drawn one
        // by one, even those under the panel, and the panel then covers them.
        for (int j = 0; j < 19; j++)
            for (int i = 0; i < 19; i++) {
                int column = t.column - 9 + i, row = t.row - 9 + j;
                if (column >= 0 && column < 64 && row >= 0 && row < 64)
                    drawSquare(column, row, t.offX - 32 + 16 * i, t.offY - 32 + 16 * j);
            }
        drawMenuImage();
        keepScreen();
        // The backdrop is drawn afresh so that no square of the reference frame remains to hide
        // one that drawGrid() leaves out.
        drawBackground();
        drawGrid(t.offX, t.offY);
        drawMenuImage();
        EXPECT_EQ(changedPixels(before, 0, 0, 320, 240), 0) << t.what;
        // Nothing of the grid reaches the panel.
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
        // The kept screen is plain white and no panel is drawn afterwards, so a square that
        // reached past column 239 would show as a change.
        keepScreen();
        drawGrid(t.offX, t.offY);
        EXPECT_EQ(changedPixels(before, 240, 0, 80, 240), 0) << t.what;
    }
    g_gridShift = 0;
}
