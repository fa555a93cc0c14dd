// screenshots.cpp -- renders every screen of the game to PNGs, through
// the game library on SDL's dummy video driver with the test kit's fake
// clock (tests/kit).
//
// The game is driven by real events. A picture is taken when the game
// takes a look event (kit/looks.h: a user event that every screen ignores)
// from the queue: at that moment the screen holds exactly what the player
// sees.
// Built for the browser too (scripts/web-build.sh): there each shot is the
// page's canvas, handed to the page for the web test to compare.
#include "flow/flow.h"
#include "kit/events.h"
#include "kit/fakeclock.h"
#include "kit/files.h"
#include "kit/gamedir.h"
#include "kit/looks.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "scores/scores.h"
#include "ui/ui.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include "kit/screenread.h"

#include <png.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

static std::string outputDir;
// The names of the shots asked for and not yet taken, in order.
static std::deque<std::string> shotsToTake;

#ifdef __EMSCRIPTEN__
// The canvas as the player sees it, kept by the page under the shot's name.
EM_JS(void, handShotToPage, (const char* name), {
    var screen = SDL.surfaces[SDL.screen];
    var picture = screen.ctx.getImageData(0, 0, screen.width, screen.height);
    Module['shots'][UTF8ToString(name)] = Array.from(picture.data);
});

// On the fake clock the game's waits are counted reads of the tick
// counter, not the browser's time: its turns to the browser (idleWithoutEvent,
// restUntilEvent and waitFrameEnd, wrapped by their link names) give none, a
// resting screen polls again at once and the rest of a frame is counted out,
// as the console does both.
extern "C" void __wrap__Z16idleWithoutEventv()
{
}

extern "C" void __wrap__Z14restUntilEventj(Uint32)
{
}

extern "C" void __wrap__Z12waitFrameEndjj(Uint32 frameStart, Uint32 frameLength)
{
    while (SDL_GetTicks() - frameStart < frameLength) {
    }
}

static void saveScreen(const std::string& name)
{
    handShotToPage(name.c_str());
    std::printf("%s\n", name.c_str());
}
#else
static void saveScreen(const std::string& name)
{
    std::string path = outputDir + "/" + name + ".png";
    FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (!file || !png || !info || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, (png_uint_32)screen->w, (png_uint_32)screen->h, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<Uint8> rgb = screenRgb();
    for (int y = 0; y < screen->h; y++)
        png_write_row(png, &rgb[(size_t)y * (size_t)screen->w * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::printf("%s\n", path.c_str());
}
#endif

static void shoot(const char* name)
{
    shotsToTake.push_back(name);
    pushLook();
}

// A press of one of the console's buttons, without its release.
static void press(int button)
{
    pushButton(button, true);
}

static void takeShot()
{
    std::string name = shotsToTake.front();
    shotsToTake.pop_front();
    saveScreen(name);
}

// A working directory like data/, with a high-score table to show: the
// fixture's, or the given score file.
static std::string makeStage(const std::string& data, const char* scoreFile)
{
    fs::path stage = fs::temp_directory_path() / "colourtilt-screens";
    fs::remove_all(stage);
    fs::create_directories(stage);
    layOutGameDir(stage.string(), data);
    const char* table[10][3] = {{"ANN", "4210", "9"}, {"BOB", "3105", "8"}, {"CAT", "2250", "7"},
                                {"DAN", "1480", "6"}, {"EVE", "960", "5"},  {"FOX", "540", "4"},
                                {"GUS", "310", "3"},  {"HAL", "160", "2"},  {"IVY", "64", "2"},
                                {"JO ", "32", "1"}};
    if (scoreFile) {
        fs::copy_file(scoreFile, stage / "score.dat");
        return stage.string();
    }
    std::string scores;
    for (int t = 0; t < 2; t++)
        for (const auto& entry : table)
            scores += std::string(entry[0]) + "\n" + std::to_string(std::atoi(entry[1]) * (t + 1)) +
                      "\n" + entry[2] + "\n";
    writeFile((stage / "score.dat").string(), scores);
    return stage.string();
}

static void shootMenus()
{
    shoot("splash");
    displaySplash();
    press(buttonDown);
    press(buttonRight);
    shoot("title");
    press(buttonLeft);
    press(buttonDown);
    press(buttonX);
    shoot("help1");
    press(buttonX);
    shoot("help2");
    press(buttonX);
    shoot("help3");
    press(buttonX);
    press(buttonStart);
    shoot("highscores");
    press(buttonStart);
    press(buttonUp);
    press(buttonUp);
    press(buttonX);
    loadMenu();
}

// A level under way: held items, weights leaning toward one colour, a combo.
static void shootLevel()
{
    startGame();
    g_level = 3;
    g_score = 1234;
    g_item[0] = {itemStopClock, slotHeld, 0};
    g_item[1] = {itemColourShift, slotHeld, 0};
    g_item[2] = {itemPaint, slotSpent, 0};
    shoot("intro");
    press(buttonX);
    shoot("ready");
    startLevel();
    for (int colour : {1, 1, 2, 1, 0, 1})
        addColour(colour);
    g_player.facing = dirRight;
    g_grid[32][31] = g_grid[31][31];
    g_grid[33][31] = g_grid[31][31];
    for (int frame = 0; frame < 41; frame++)
        playFrame();
    press(buttonX);
    playFrame();
    press(buttonX);
    for (int frame = 0; frame < 3; frame++)
        playFrame();
    shoot("play");
    playFrame();
    press(buttonStart);
    shoot("pause");
    press(buttonStart);
    playFrame();
}

static void shootLevelEnd()
{
    g_timeLeft = 25700;
    g_maxColour = 1;
    shoot("levelcomplete");
    press(buttonA);
    shoot("levelcomplete-chosen");
    press(buttonStart);
    levelComplete();
    g_score = 700;
    g_nameChars[0] = 'Z';
    g_nameChars[1] = 'O';
    g_nameChars[2] = 'E';
    press(buttonRight);
    shoot("nameentry");
    press(buttonStart);
    shoot("newhighscore");
    press(buttonStart);
    gameOver();
    g_score = 10;
    shoot("gameover");
    press(buttonStart);
    press(buttonStart);
    gameOver();
}

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: screenshots DATA_DIR OUTPUT_DIR [SCORE_FILE]\n");
        return 2;
    }
    outputDir = fs::absolute(argv[2]).string();
    fs::create_directories(outputDir);
    std::string scoreFile = argc == 4 ? fs::absolute(argv[3]).string() : "";
    std::string stage =
        makeStage(fs::absolute(argv[1]).string(), argc == 4 ? scoreFile.c_str() : nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The desktop's settings (its keys name the prompts) are the stage's own.
    setenv("XDG_CONFIG_HOME", (stage + "/config").c_str(), 1);
    if (chdir(stage.c_str()) != 0)
        return 1;
    fakeClockSet(100000);
    onLook(takeShot);
    initScreen();
    loadHighScores();
    initSound();
    openImages();
    shootMenus();
    shootLevel();
    shootLevelEnd();
    shutDown();
    // The stage is only scratch: a part left behind is no failure.
    std::error_code left;
    fs::remove_all(stage, left);
    return 0;
}
