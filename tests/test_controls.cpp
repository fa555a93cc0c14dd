// test_controls.cpp -- translating events into the console's buttons, the
// volume steps, and the input of play.
#include "harness/harness.h"

struct Translation {
    // One row of the table below. A button of -1 means the event names no button; state is 1 for a
    // press, 0 for a release and -1 for an event that is neither, so an unnamed key still reports
    // its state.
    const char* what;
    SDL_Event event;
    int button;
    int state;
};

TEST(GetEvent, TranslatesKeysAndButtons)
{
    const Translation table[] = {
        {"cursor up", keyEvent(SDLK_UP, true), 0, 1},
        {"cursor down released", keyEvent(SDLK_DOWN, false), 4, 0},
        {"cursor left", keyEvent(SDLK_LEFT, true), 2, 1},
        {"cursor right", keyEvent(SDLK_RIGHT, true), 6, 1},
        {"Return is START", keyEvent(SDLK_RETURN, true), 8, 1},
        {"q is SELECT", keyEvent(SDLK_q, true), 9, 1},
        {"[ is L", keyEvent(SDLK_LEFTBRACKET, true), 10, 1},
        {"] is R", keyEvent(SDLK_RIGHTBRACKET, false), 11, 0},
        {"s is A", keyEvent(SDLK_s, true), 12, 1},
        {"d is B", keyEvent(SDLK_d, true), 13, 1},
        {"x is X", keyEvent(SDLK_x, true), 14, 1},
        {"e is Y", keyEvent(SDLK_e, true), 15, 1},
        {"a names no button", keyEvent(SDLK_a, true), -1, 1},
        {"unnamed key released", keyEvent(SDLK_SPACE, false), -1, 0},
        {"joystick X", buttonEvent(14, true), 14, 1},
        {"joystick volume down released", buttonEvent(17, false), 17, 0},
        {"stick diagonal", buttonEvent(3, true), 3, 1},
        {"mouse motion", otherEvent(SDL_MOUSEMOTION), -1, -1},
        {"window shown", otherEvent(SDL_ACTIVEEVENT), -1, -1},
    };
    for (const Translation& t : table) {
        event = t.event;
        // 99 is no expected value, so getEvent must write both entries for every event; a result
        // left over from the row before cannot pass.
        joystickInfo[0] = joystickInfo[1] = 99;
        getEvent();
        EXPECT_EQ(joystickInfo[0], t.button) << t.what;
        EXPECT_EQ(joystickInfo[1], t.state) << t.what;
    }
}

TEST(Volume, StepsByTenAndStaysWithinRange)
{
    g_volume = 20;
    // Ten steps of ten take 20 exactly to 120, the upper limit; the eleventh must change nothing.
    for (int i = 0; i < 10; i++)
        volumeUp();
    EXPECT_EQ(g_volume, 120);
    volumeUp();
    EXPECT_EQ(g_volume, 120);
    g_volume = 20;
    volumeDown();
    volumeDown();
    EXPECT_EQ(g_volume, 0);
    volumeDown();
    EXPECT_EQ(g_volume, 0);
    // The result tells whether the button was a volume button; for another one the volume stays as
    // it was.
    EXPECT_TRUE(stepVolume(buttonVolumeUp));
    EXPECT_EQ(g_volume, 10);
    EXPECT_FALSE(stepVolume(buttonX));
    EXPECT_EQ(g_volume, 10);
    // The volume is a global that outlives this test, so it is not left at 10.
    g_volume = 20;
}

TEST(GetInput, DirectionsTurnWithoutMoving)
{
    startPlayAt(1);
    flushEvents();
    const int turns[][2] = {{buttonLeft, dirLeft}, {buttonUp, dirUp}, {buttonRight, dirRight},
                            {buttonDown, dirDown}};
    for (const auto& turn : turns) {
        // Only the press is queued, because a release would use up the next getInput call.
        pushButton(turn[0], true);
        getInput();
        EXPECT_EQ(g_player.facing, turn[1]);
        EXPECT_EQ(g_player.column, 31);
        EXPECT_EQ(g_player.row, 31);
    }
}

TEST(GetInput, OneEventPerCallAndReleasesUseATurn)
{
    startPlayAt(1);
    flushEvents();
    g_player.facing = dirRight;
    // This queues four events, a press and a release for each, so the column goes 32, 32, 33, 33
    // and the fifth call finds an empty queue.
    pressButton(buttonX);
    pressKey(SDLK_x);
    getInput();
    EXPECT_EQ(g_player.column, 32);
    getInput();  // the release of the button
    EXPECT_EQ(g_player.column, 32);
    getInput();
    EXPECT_EQ(g_player.column, 33);
    getInput();
    getInput();  // nothing left
    EXPECT_EQ(g_player.column, 33);
}
