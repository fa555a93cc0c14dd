// test_desktoponly.cpp -- what only the desktop build has: a gamepad read
// as the console's controls, in SDL 2's controller order and a common
// pad's raw order, its d-pad hat and its left stick; and the window's
// whole-number scale that fits the screen.
#include "harness/harness.h"
#include "harness/padsteps.h"
#include "platform/desktop/desktop.h"

namespace {

void readSteps(const std::vector<PadStep>& steps)
{
    forgetPadState();
    readPadSteps(steps);
}

class DesktopPad : public ::testing::Test {
protected:
    void SetUp() override { flushEvents(); }
    void TearDown() override
    {
        usePadLayout(padConsole);
        forgetPadState();
        flushEvents();
    }
};

}  // namespace

// SDL 2's controller order, as sdl12-compat delivers it: south 0, east 1,
// west 2, north 3, back 4, guide 5, start 6, the stick clicks 7 and 8, the
// shoulders 9 and 10, the d-pad 11-14 (up, down, left, right).
TEST_F(DesktopPad, AControllerPadPlaysAsTheConsole)
{
    usePadLayout(padController);
    readSteps({
        {"south jumps (X)", padButton(0, true), buttonX},
        {"south released", padButton(0, false), buttonX, 0},
        {"east fires slot 2 (B)", padButton(1, true), buttonB},
        {"west fires slot 0 (Y)", padButton(2, true), buttonY},
        {"north fires slot 1 (A)", padButton(3, true), buttonA},
        {"back is SELECT", padButton(4, true), buttonSelect},
        {"guide means nothing", padButton(5, true), unread},
        {"start is START", padButton(6, true), buttonStart},
        {"left stick click means nothing", padButton(7, true), unread},
        {"right stick click means nothing", padButton(8, true), unread},
        {"left shoulder is L", padButton(9, true), buttonL},
        {"right shoulder is R", padButton(10, false), buttonR, 0},
        {"d-pad up", padButton(11, true), buttonUp},
        {"d-pad up let go", padButton(11, false), buttonUp, 0},
        {"d-pad down", padButton(12, true), buttonDown},
        {"d-pad left, down held: the stick's diagonal", padButton(13, true), 3},
        {"d-pad down let go, left held", padButton(12, false), buttonLeft},
        {"d-pad left let go", padButton(13, false), buttonLeft, 0},
        {"d-pad right", padButton(14, true), buttonRight},
        {"d-pad up, right held", padButton(11, true), 7},
        {"d-pad up let go, right held", padButton(11, false), buttonRight},
        {"d-pad right let go", padButton(14, false), buttonRight, 0},
        {"a paddle means nothing", padButton(17, true), unread},
    });
}

// A common pad read raw by classic SDL: south 0, east 1, west 2, north 3,
// the shoulders 4 and 5, back 6, start 7, guide 8, the stick clicks 9, 10.
TEST_F(DesktopPad, ACommonPadPlaysAsTheConsole)
{
    usePadLayout(padCommon);
    readSteps({
        {"south jumps (X)", padButton(0, true), buttonX},
        {"east fires slot 2 (B)", padButton(1, true), buttonB},
        {"west fires slot 0 (Y)", padButton(2, true), buttonY},
        {"north fires slot 1 (A)", padButton(3, false), buttonA, 0},
        {"left shoulder is L", padButton(4, true), buttonL},
        {"right shoulder is R", padButton(5, true), buttonR},
        {"back is SELECT", padButton(6, true), buttonSelect},
        {"start is START", padButton(7, true), buttonStart},
        {"guide means nothing", padButton(8, true), unread},
        {"left stick click means nothing", padButton(9, true), unread},
        {"right stick click means nothing", padButton(10, true), unread},
    });
}

// The d-pad hat and the left stick give the presses of the console's stick:
// a change of direction presses the new one, coming to rest releases it,
// and holding repeats nothing. The stick turns past half way and is at
// rest again only inside a quarter.
TEST_F(DesktopPad, TheHatAndTheStickTurnOncePerPush)
{
    for (PadLayout layout : {padController, padCommon}) {
        SCOPED_TRACE(layout == padController ? "controller order" : "common order");
        usePadLayout(layout);
        readSteps({
            {"hat up", padHat(0, SDL_HAT_UP), buttonUp},
            {"hat still up", padHat(0, SDL_HAT_UP), unread},
            {"hat up and right: the diagonal, which nothing acts on", padHat(0, SDL_HAT_RIGHTUP), 7},
            {"hat right", padHat(0, SDL_HAT_RIGHT), buttonRight},
            {"hat back to rest", padHat(0, SDL_HAT_CENTERED), buttonRight, 0},
            {"hat still at rest", padHat(0, SDL_HAT_CENTERED), unread},
            {"hat left", padHat(0, SDL_HAT_LEFT), buttonLeft},
            {"hat up and left: the stick's diagonal", padHat(0, SDL_HAT_LEFTUP), 1},
            {"hat down and left", padHat(0, SDL_HAT_LEFTDOWN), 3},
            {"hat down and right", padHat(0, SDL_HAT_RIGHTDOWN), 5},
            {"hat back to rest from a diagonal", padHat(0, SDL_HAT_CENTERED), 5, 0},
            {"hat up and right from rest", padHat(0, SDL_HAT_RIGHTUP), 7},
            {"a second hat", padHat(1, SDL_HAT_DOWN), unread},
            {"stick a little right", padAxis(0, 5000), unread},
            {"stick right past half way", padAxis(0, 20000), buttonRight},
            {"stick further right", padAxis(0, 32767), unread},
            {"stick back to a third", padAxis(0, 11000), unread},
            {"stick inside a quarter", padAxis(0, 4000), buttonRight, 0},
            {"stick up", padAxis(1, -30000), buttonUp},
            {"stick left, further than up", padAxis(0, -32768), buttonLeft},
            {"stick up let go, still left", padAxis(1, 0), unread},
            {"stick at rest", padAxis(0, 0), buttonLeft, 0},
            {"stick down", padAxis(1, 32767), buttonDown},
            {"the right stick", padAxis(2, -32768), unread},
            {"a trigger", padAxis(5, 32767), unread},
        });
    }
}

// In play a diagonal of the hat does what the console stick's diagonal
// does: it neither turns nor moves the player.
TEST_F(DesktopPad, AHatDiagonalInPlayIsTheSticksDiagonal)
{
    const struct {
        Uint8 hat;
        int stickDiagonal;
    } diagonals[] = {{SDL_HAT_LEFTUP, 1}, {SDL_HAT_LEFTDOWN, 3}, {SDL_HAT_RIGHTDOWN, 5},
                     {SDL_HAT_RIGHTUP, 7}};
    for (const auto& d : diagonals) {
        SCOPED_TRACE(d.stickDiagonal);
        int facing[2], column[2], row[2];
        // A common pad's hat, then the console's own stick.
        for (int read = 0; read < 2; read++) {
            usePadLayout(read == 0 ? padCommon : padConsole);
            startPlayAt(1);
            forgetPadState();
            flushEvents();
            g_player.facing = dirDown;
            SDL_Event e = read == 0 ? padHat(0, d.hat) : buttonEvent(d.stickDiagonal, true);
            SDL_PushEvent(&e);
            getInput();
            EXPECT_EQ(pendingEvents(), 0);
            facing[read] = g_player.facing;
            column[read] = g_player.column;
            row[read] = g_player.row;
        }
        EXPECT_EQ(facing[0], facing[1]);
        EXPECT_EQ(column[0], column[1]);
        EXPECT_EQ(row[0], row[1]);
        EXPECT_EQ(facing[0], dirDown) << "a straight turn";
    }
}

// In play two of the d-pad's buttons held together, in SDL 2's controller
// order, do what the console stick does when it goes from the first's way
// on to the diagonal: one turn, then nothing, never a second turn to
// whichever came last.
TEST_F(DesktopPad, TwoDpadButtonsInPlayAreTheSticksDiagonal)
{
    const struct {
        int first, second;  // the pad's d-pad buttons, in the order pressed
        int stickWay, stickDiagonal;
    } rows[] = {{11, 13, buttonUp, 1}, {12, 14, buttonDown, 5}, {13, 12, buttonLeft, 3}, {14, 11, buttonRight, 7}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stickDiagonal);
        int facing[2], column[2], row[2];
        // The controller's d-pad, then the console's own stick.
        for (int read = 0; read < 2; read++) {
            usePadLayout(read == 0 ? padController : padConsole);
            startPlayAt(1);
            forgetPadState();
            flushEvents();
            g_player.facing = dirDown;
            SDL_Event first = read == 0 ? padButton(r.first, true) : buttonEvent(r.stickWay, true);
            SDL_Event second = read == 0 ? padButton(r.second, true) : buttonEvent(r.stickDiagonal, true);
            SDL_PushEvent(&first);
            getInput();
            SDL_PushEvent(&second);
            getInput();
            EXPECT_EQ(pendingEvents(), 0);
            facing[read] = g_player.facing;
            column[read] = g_player.column;
            row[read] = g_player.row;
        }
        EXPECT_EQ(facing[0], facing[1]);
        EXPECT_EQ(column[0], column[1]);
        EXPECT_EQ(row[0], row[1]);
    }
}

// The largest whole scale of 320 x 240 inside nine tenths of the screen;
// 1 where even that does not fit or the size is unknown.
TEST(WindowScale, FitsTheScreenWithRoomToSpare)
{
    const struct {
        int w, h, scale;
    } screens[] = {
        {1280, 800, 3}, {1920, 1080, 4}, {1366, 768, 2}, {2560, 1440, 5},
        {3840, 2160, 8}, {800, 600, 2},  {640, 480, 1},  {320, 240, 1},
        {0, 0, 1},
    };
    for (const auto& s : screens)
        EXPECT_EQ(fittingScale(s.w, s.h), s.scale) << s.w << "x" << s.h;
}
