// test_desktop.cpp -- what the desktop build adds and the handheld build
// must not: the handheld's own button numbers, the mouse that uses up no
// turn, the fullscreen keys and Escape, the waits that sleep, the beats,
// the music's queue at a sound server, and the window's options. Built
// both ways: the desktop cases run on the build machine, the handheld's in
// the ARM build. The desktop's pads and scale, which the handheld build
// has not, are tested in desktop/.
#include "flow/flow.h"
#include "harness/harness.h"
#include "harness/padsteps.h"
#include "harness/virtualscreen.h"
#include "kit/target.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

SDL_Event keyWith(SDLKey key, bool down, SDLMod mod)
{
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

class Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        flushEvents();
        fakeClockSetStep(1);
    }
    void TearDown() override
    {
        fakeClockOnDelay(nullptr);
        flushEvents();
        g_finished = stateTitleMenu;
    }
};

}  // namespace

// The handheld's build reads the console's own numbers unchanged, and the
// hat and axis events it never gets are events of no button.
TEST_F(Desktop, TheHandheldKeepsItsNumbers)
{
    if (desktopTarget)
        GTEST_SKIP() << "the desktop reads pads (AControllerPadPlaysAsTheConsole)";
    std::vector<PadStep> steps;
    for (int button = 0; button <= 18; button++)
        steps.push_back({"a console button", padButton(button, true), button});
    steps.push_back({"button 14 released", padButton(14, false), 14, 0});
    steps.push_back({"a hat", padHat(0, SDL_HAT_UP), -1, -1});
    steps.push_back({"an axis", padAxis(0, 32767), -1, -1});
    readPadSteps(steps);
}

// Mouse motion and mouse buttons come to nothing: a press queued behind a
// hundred of them is answered in the next frame.
TEST_F(Desktop, MouseEventsAheadOfAPressUseNoTurn)
{
    startPlayAt(1);
    flushEvents();
    g_player.facing = dirRight;
    for (int i = 0; i < 100; i++) {
        SDL_Event motion = {};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = (Uint16)i;
        SDL_PushEvent(&motion);
        if (i % 10 == 0) {
            SDL_Event click = {};
            click.type = i % 20 == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            click.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&click);
        }
    }
    pushButton(buttonX, true);
    playFrame();
    EXPECT_EQ(g_player.column, 32) << "the jump is made in the first frame";
    EXPECT_EQ(pendingEvents(), 0);
}

// F11 and Alt+Enter toggle fullscreen and use up no turn; Alt alone turns
// no page. Escape is SELECT on the desktop only.
TEST_F(Desktop, WindowKeysUseNoTurnAndEscapeIsSelect)
{
    startPlayAt(1);
    flushEvents();
    g_player.facing = dirRight;
    const SDL_Event window[] = {
        keyWith(SDLK_F11, true, KMOD_NONE),        keyWith(SDLK_F11, false, KMOD_NONE),
        keyWith(SDLK_LALT, true, KMOD_LALT),       keyWith(SDLK_RETURN, true, KMOD_LALT),
        keyWith(SDLK_RETURN, false, KMOD_LALT),    keyWith(SDLK_LALT, false, KMOD_NONE),
    };
    for (SDL_Event e : window)
        SDL_PushEvent(&e);
    pushKey(SDLK_x, true);
    getInput();
    if (desktopTarget) {
        EXPECT_EQ(g_player.column, 32) << "the x behind the window keys is this frame's turn";
        EXPECT_EQ(pendingEvents(), 0);
    } else {
        EXPECT_EQ(g_player.column, 31) << "on the handheld every key takes its turn";
    }

    event = keyWith(SDLK_ESCAPE, true, KMOD_NONE);
    getEvent();
    EXPECT_EQ(joystickInfo[0], desktopTarget ? buttonSelect : -1);
    EXPECT_EQ(joystickInfo[1], 1);
}

// A frame still lasts its 30 ms (31 ms of the fake clock with the read
// that ends it, as on the handheld); on the desktop it sleeps for most of
// them and never sleeps into its last 2 ms.
TEST_F(Desktop, AFrameLastsThirtyMillisecondsAndSleepsMostOfThem)
{
    startPlayAt(1);
    flushEvents();
    Uint32 slept = 0, latestWake = 0;
    Uint32 start = fakeClockNow();
    fakeClockOnDelay([&](Uint32 ms) {
        slept += ms;
        latestWake = fakeClockNow() - start;
    });
    playFrame();
    EXPECT_EQ(fakeClockNow() - start, 31u);
    if (desktopTarget) {
        EXPECT_GE(slept, 20u);
        // The read before the sleep moves the fake clock on by one: a sleep
        // that stops 2 ms short of the end wakes at 29.
        EXPECT_LE(latestWake, 29u) << "the last 2 ms are counted out, not slept";
    } else {
        EXPECT_EQ(slept, 0u) << "the handheld's timer ticks every 10 ms: it never sleeps";
    }
}

// With nothing pressed, the desktop's title menu sleeps between its passes
// instead of redrawing and polling without end; a press ends the rest. (A
// menu that never sleeps never reaches the hook that presses SELECT; the
// thread's SELECT after 30 s lets that failure end.)
TEST_F(Desktop, AnIdleTitleMenuSleeps)
{
    const int naps = 500;
    int delays = 0;
    Uint32 slept = 0;
    fakeClockOnDelay([&](Uint32 ms) {
        slept += ms;
        if (++delays == naps)
            pushButton(buttonSelect, true);
    });
    if (!desktopTarget)
        pushButton(buttonSelect, true);
    std::atomic<bool> done{false};
    std::thread failsafe([&] {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!done)
            pushButton(buttonSelect, true);
    });
    Uint32 start = fakeClockNow();
    loadMenu();
    done = true;
    failsafe.join();
    Uint32 lasted = fakeClockNow() - start;
    EXPECT_EQ(g_finished, stateLeaving);
    if (desktopTarget) {
        EXPECT_EQ(delays, naps) << "SELECT was taken as soon as the rest saw it";
        // A nap of 5 ms costs the fake clock a read besides: most of the
        // time, not all of it, is slept.
        EXPECT_GE(slept * 5, lasted * 4);
    } else {
        EXPECT_EQ(delays, 0) << "the handheld's menu polls without sleeping";
    }
}

// Classic SDL's timer thread wakes every millisecond as long as the media
// layer's timers are started: the desktop starts them not and beats on
// threads of its own, which tick at their interval, end when a tick
// answers 0, and are over once stopBeats returns.
namespace {
std::atomic<int> beatTicks{0};
std::atomic<int> ticksAfterStop{0};
std::atomic<bool> stopped{false};

Uint32 countThreeTicks(Uint32 interval, void*)
{
    return ++beatTicks < 3 ? interval : 0;
}

Uint32 countTicks(Uint32 interval, void*)
{
    ++beatTicks;
    if (stopped)
        ++ticksAfterStop;
    return interval;
}

void waitForTicks(int count)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(hangLimitSeconds());
    while (beatTicks < count && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}  // namespace

TEST(Beats, TheMediaLayersTimersStartOnlyOnTheHandheld)
{
    EXPECT_EQ(SDL_WasInit(SDL_INIT_TIMER) != 0, !desktopTarget);
}

TEST(Beats, ABeatTicksUntilItsTickAnswersZero)
{
    beatTicks = 0;
    startBeat(2, countThreeTicks);
    waitForTicks(3);
    ASSERT_EQ(beatTicks, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(beatTicks, 3) << "a beat whose tick answered 0 ticked on";
}

// Stopping the beats stops the game's own too: in a process of its own.
TEST(BeatsDeathTest, NoBeatTicksOnceTheyAreStopped)
{
    if (!desktopTarget)
        GTEST_SKIP() << "the handheld's beats are the media layer's timers, which end with it";
    EXPECT_EXIT(
        {
            removeAtExit(workDir());
            beatTicks = 0;
            startBeat(1, countTicks);
            waitForTicks(5);
            stopBeats();
            stopped = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::exit(beatTicks >= 5 && ticksAfterStop == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A desktop's sound server holds enough of the music to ride out a late
// cycle of its own; the handheld has no sound server.
TEST(Music, QueuedAtTheSoundServerOnlyOnTheDesktop)
{
    const char* queued = std::getenv("PULSE_LATENCY_MSEC");
    if (desktopTarget)
        EXPECT_STREQ(queued, "150");
    else
        EXPECT_EQ(queued, nullptr) << queued;
}

// The real binary with bad scales and without sdl12-compat, and with each
// fullscreen fit: one line on standard error naming a bad value (or, on
// classic SDL, the scale it cannot give), and the game plays on.
TEST(DesktopBinary, BadScalesAndAMissingLibraryPlayOn)
{
    if (!desktopTarget)
        GTEST_SKIP() << "the handheld takes no options";
    std::string dir = makeGameDir(dataDir());
    const std::string missing = "COLOURTILT_SDL12COMPAT=" + dir + "/no-such-folder";
    // The dummy driver's screen has the window's own shape, so a scale too
    // tall for it is too wide as well: one wider than that is an X screen.
    // SDL 2 on a display leaves leaks in frames of no module as it is
    // unloaded (tests/e2e/CMakeLists.txt), so they are not looked for there.
    VirtualScreen wide("1600x600");
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::vector<std::string> onWide = {
        "DISPLAY=" + wide.display(), "SDL_VIDEODRIVER=x11",
        std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") + ":detect_leaks=0"};
    const struct {
        const char* what;
        std::vector<std::string> env, args;
        std::string errLine;  // "" for no line at all
    } cases[] = {
        {"nonsense in the option", {}, {"--scale", "big"}, "scale \"big\" is not a whole number"},
        {"nonsense in the variable", {"COLOURTILT_SCALE=2x"}, {}, "scale \"2x\" is not a whole number"},
        {"zero", {"COLOURTILT_SCALE=0"}, {}, "scale \"0\" is not a whole number"},
        {"a scale too big for the screen", {}, {"--scale=400"}, "scale 400 does not fit the"},
        {"a scale taller than the screen", onWide, {"--scale", "3"},
         "scale 3 does not fit the 1600x600 screen; using 2"},
        {"a scale that fits that screen", onWide, {"--scale", "2"}, ""},
        {"the option beats the variable", {"COLOURTILT_SCALE=junk"}, {"--scale", "1"}, ""},
        {"no sdl12-compat: classic SDL", {missing}, {}, ""},
        {"no sdl12-compat, a scale asked", {missing, "COLOURTILT_SCALE=2"}, {},
         "scale 2 needs sdl12-compat"},
        {"no sdl12-compat, scale 1", {missing}, {"--scale", "1"}, ""},
        {"fullscreen filled by the option", {}, {"--fill"}, ""},
        {"fullscreen filled by the variable", {"COLOURTILT_FULLSCREEN=fill"}, {}, ""},
        {"fullscreen sharp by the variable", {"COLOURTILT_FULLSCREEN=sharp"}, {}, ""},
        {"a fullscreen fit that is neither", {"COLOURTILT_FULLSCREEN=wide"}, {},
         "COLOURTILT_FULLSCREEN=\"wide\" is neither fill nor sharp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = runGameBinary(dir, c.env, "Loader\n------\n", c.args);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        if (c.errLine.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.err.find("colourtilt: " + c.errLine), 0u) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
    GameRun help = runGameBinary(dir, {}, "", {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* named : {"--scale N", "--fullscreen", "--window", "COLOURTILT_SCALE", "F11", "--fill",
                              "COLOURTILT_FULLSCREEN=fill"})
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
    GameRun unknown = runGameBinary(dir, {}, "", {"--scales"});
    EXPECT_EQ(unknown.exitStatus, 2);
    EXPECT_NE(unknown.err.find("\"--scales\""), std::string::npos) << unknown.err;
    std::filesystem::remove_all(dir);
}
