// test_volumebar.cpp -- the desktop's volume bar, read where the player
// sees it: every picture the game library flips is copied on its way to
// the window (SDL_Flip wrapped at link time, tests/CMakeLists.txt) and
// set against what the screen holds. A volume or mute key pressed on a
// screen that waits brings up the level, drawn over the picture without
// touching the screen; a second of the game's clock later (the fake
// clock) the pictures are the screen's own again, also on a screen that
// draws nothing more, which the bar's beat wakes.
#include "harness/harness.h"
#include "platform/desktop/desktop.h"

#include <chrono>
#include <thread>

namespace {

using Picture = std::vector<Uint16>;

Picture lastShown;
int flips = 0;

Picture screenPicture()
{
    Picture picture;
    for (int y = 0; y < screen->h; y++)
        for (int x = 0; x < screen->w; x++)
            picture.push_back(pixelAt(x, y));
    return picture;
}

}  // namespace

extern "C" int __real_SDL_Flip(SDL_Surface* surface);

extern "C" int __wrap_SDL_Flip(SDL_Surface* surface)
{
    if (surface == screen) {
        lastShown = screenPicture();
        flips++;
    }
    return __real_SDL_Flip(surface);
}

namespace {

// The bar's box at the top of the picture.
const SDL_Rect bar = {100, 6, 120, 18};
// A lit cell is 4 x 8 white pixels, one for every ten of the volume.
const int cellPixels = 32;

bool inBar(int x, int y)
{
    return x >= bar.x && x < bar.x + bar.w && y >= bar.y && y < bar.y + bar.h;
}

// Pixels of the last picture shown that differ from the screen, inside
// and outside the bar's box, and the white ones inside it.
struct Shown {
    int changedInBar = 0, changedOutside = 0, whiteInBar = 0;
};

Shown compareShown()
{
    Picture now = screenPicture();
    Shown seen;
    for (int y = 0; y < screen->h; y++)
        for (int x = 0; x < screen->w; x++) {
            size_t at = (size_t)y * screen->w + x;
            bool changed = lastShown.at(at) != now[at];
            if (inBar(x, y)) {
                seen.changedInBar += changed;
                seen.whiteInBar += lastShown[at] == 0xFFFF;
            } else {
                seen.changedOutside += changed;
            }
        }
    return seen;
}

// What a screen that waits for a press does: every press read is offered
// to the volume steps, until no event waits.
void readPresses()
{
    while (pollEvent()) {
        getEvent();
        if (joystickInfo[1] == 1)
            stepVolume(joystickInfo[0]);
    }
}

class VolumeBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        flushEvents();
        fakeClockSetStep(1);
        // A picture of the game's own: a colour the bar never draws.
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 30, 90, 160));
        drawn = screenPicture();
        // Any bar of an earlier test has had its second.
        fakeClockSet(fakeClockNow() + 2000);
    }
    void TearDown() override
    {
        if (musicMuted())
            toggleMute();
        g_volume = 20;
        flushEvents();
    }
    Picture drawn;
};

}  // namespace

// No volume key: every picture shown is the screen's, pixel for pixel.
TEST_F(VolumeBar, WithoutAVolumeKeyThePictureIsTheScreens)
{
    int before = flips;
    showFrame();
    pressKey(SDLK_RIGHT);
    readPresses();
    showFrame();
    EXPECT_EQ(flips, before + 2);
    EXPECT_EQ(lastShown, drawn);
}

// Each volume key and the mute key: the bar shows the new level (no cell
// lit while muted) over the picture, the screen keeps the game's picture,
// and the bar stays for a second of the game's clock and no longer.
TEST_F(VolumeBar, AVolumeKeyShowsTheLevelForASecond)
{
    const struct {
        const char* what;
        SDLKey key;
        int volumeBefore;
        int cellsLit;
    } cases[] = {
        {"= steps up", SDLK_EQUALS, 20, 3},
        {"- steps down", SDLK_MINUS, 20, 1},
        {"the keypad's + steps up", SDLK_KP_PLUS, 50, 6},
        {"the keypad's - steps down", SDLK_KP_MINUS, 50, 4},
        {"= at the loudest stays full", SDLK_EQUALS, 120, 12},
        {"- at silence stays empty", SDLK_MINUS, 0, 0},
        {"m mutes: no cell lit", SDLK_m, 70, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_volume = c.volumeBefore;
        Uint32 pressed = fakeClockNow();
        int before = flips;
        pressKey(c.key);
        readPresses();
        // Shown at once, on a screen that drew nothing more.
        ASSERT_GT(flips, before);
        Shown seen = compareShown();
        EXPECT_GT(seen.changedInBar, 0);
        EXPECT_EQ(seen.changedOutside, 0);
        EXPECT_EQ(seen.whiteInBar, c.cellsLit * cellPixels);
        EXPECT_EQ(screenPicture(), drawn);

        fakeClockSet(pressed + 990);
        showFrame();
        EXPECT_GT(compareShown().changedInBar, 0) << "gone before its second";
        fakeClockSet(pressed + 1050);
        showFrame();
        EXPECT_EQ(lastShown, drawn) << "still up after its second";
        EXPECT_EQ(screenPicture(), drawn);
        if (musicMuted())
            toggleMute();
    }
}

// On a screen that waits for a press and draws nothing, the bar's beat
// wakes the event reads, which show the picture again without the bar once
// its second is over.
TEST_F(VolumeBar, TheBarGoesFromAScreenThatWaits)
{
    Uint32 pressed = fakeClockNow();
    pressKey(SDLK_EQUALS);
    readPresses();
    ASSERT_GT(compareShown().changedInBar, 0);
    fakeClockSet(pressed + 1050);
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(hangLimitSeconds());
    while (lastShown != drawn && std::chrono::steady_clock::now() < limit) {
        readPresses();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(lastShown, drawn);
}
