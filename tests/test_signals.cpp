// test_signals.cpp -- the ways a game ends that the player does not choose:
// SIGTERM, SIGINT, SIGQUIT and SIGHUP close the window on every screen and
// the game leaves with status 0, also when the event queue is full;
// SIGPIPE is ignored; a failed event wait is no event; and every error
// exit hands over to the console's menu, as the normal way out does.
#include "harness/harness.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace inputs;

struct Screen {
    const char* what;
    std::function<void()> show;
};

// Each screen shown as play reaches it; a look, once the screen waits,
// raises the signal.
const std::vector<Screen>& everyScreen()
{
    static const std::vector<Screen> screens = {
        {"the title menu", [] { loadMenu(); }},
        {"the level intro", [] { showLevelIntro(); }},
        {"play", [] {
             startPlayAt(1);
             gameLoop();
         }},
        {"the pause", [] {
             startPlayAt(1);
             pauseGame();
         }},
        {"the level complete screen", [] {
             startPlayAt(1);
             levelComplete();
         }},
        {"the name entry", [] {
             startPlayAt(1);
             g_score = 1000000;
             gameOver();
         }},
    };
    return screens;
}

}  // namespace

TEST(SignalsDeathTest, CloseTheWindowOnEveryScreenAndLeaveWithStatusZero)
{
    const int signals[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};
    for (const Screen& screen : everyScreen()) {
        for (int sig : signals) {
            SCOPED_TRACE(std::string(strsignal(sig)) + " on " + screen.what);
            EXPECT_EXIT(
                {
                    removeAtExit(workDir());
                    onLook([sig] { raise(sig); });
                    pushLook();
                    screen.show();
                    std::fprintf(stderr, "the screen ended by itself\n");
                    std::exit(7);
                },
                ::testing::ExitedWithCode(0), handOverLine);
        }
    }
}

// A closed standard output must not end the game: the music's start-up
// lines are written to it.
TEST(SignalsDeathTest, AClosedStandardOutputIsNoReasonToStop)
{
    EXPECT_EXIT(
        {
            removeAtExit(workDir());
            raise(SIGPIPE);
            std::fprintf(stderr, "still here\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "still here");
}

// With the queue full the close cannot be queued at once; it must be
// queued as soon as the screens have read some of the queue.
TEST(SignalsDeathTest, ACloseIsKeptWhileTheEventQueueIsFull)
{
    EXPECT_EXIT(
        {
            removeAtExit(workDir());
            flushEvents();
            SDL_Event filler = {};
            filler.type = SDL_MOUSEMOTION;
            int queued = 0;
            while (SDL_PushEvent(&filler) == 0)
                queued++;
            raise(SIGTERM);
            // The close is tried every 20 ms while the queue stays full.
            usleep(300000);
            if (pendingEvents() != queued) {
                std::fprintf(stderr, "the queue did not stay full\n");
                std::exit(8);
            }
            // A screen that polls drains the queue; the close comes after.
            for (int wait = 0; wait < 10000; wait++) {
                while (pollEvent()) {
                }
                usleep(1000);
            }
            std::fprintf(stderr, "the close was lost\n");
            std::exit(7);
        },
        ::testing::ExitedWithCode(0), handOverLine);
}

TEST(EventWait, AFailedWaitIsNoEvent)
{
    flushEvents();
    // The last event taken: a press of X.
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_x;
    failNextWaits(1);
    pushButton(buttonDown, true);
    EXPECT_EQ(waitForPress(), buttonDown) << "the press of X was handled again";
    failNextWaits(0);
}

TEST(ErrorExitsDeathTest, HandOverToTheConsoleAfterTheErrorLineAndTheShutdown)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        const char* errorLine;
    };
    std::string noFont = makeGameDir(dataDir(), {"Vera.ttf"});
    const Case cases[] = {
        {"no font at start-up", [&] {
             closeImages();
             if (chdir(noFont.c_str()) == 0)
                 openImages();
         },
         "colourtilt: cannot open the font \"Vera\\.ttf\""},
        {"no font at the level intro", [&] {
             if (chdir(noFont.c_str()) == 0)
                 showLevelIntro();
         },
         "colourtilt: cannot open the font \"Vera\\.ttf\""},
        {"no video", [] {
             closeImages();
             SDL_Quit();
             setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
             initScreen();
         },
         "colourtilt: cannot (start the media layer|open the 320x240 screen)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                removeAtExit(workDir());
                removeAtExit(noFont);
                c.fail();
                std::exit(7);
            },
            ::testing::ExitedWithCode(1),
            std::string(c.errorLine) + "[^\n]*\n" + handOverLine + "\n$");
    }
    std::filesystem::remove_all(noFont);
}
