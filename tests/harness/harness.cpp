// harness.cpp -- the shared main of the test programs and their helpers;
// see harness.h.
#include "harness/harness.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

// Runs the test programs: main sets up silent drivers, a working folder and a settings folder
// before gtest starts, and the environment then brings up the game's screen, scores, sound and
// pictures once. Some helpers act on the game's own globals, to put play, scores or pictures in a
// known state, and others compare rendered text with the screen. The real game binary runs as a
// child process whose two outputs are read through pipes. The waits on pipes and on the music
// share one time limit.
static std::string theWorkDir;

std::string dataDir()
{
    return COLOURTILT_DATA_DIR;
}

std::string workDir()
{
    return theWorkDir;
}

std::vector<std::string> saveLeftovers(const std::string& dir)
{
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // rfind from position 0 tests for a prefix: "score.dat.1" counts as a leftover,
        // "old-score.dat" does not.
        if (name.rfind("score.dat", 0) == 0 && name != "score.dat" && name != "score.dat.lock")
            left.push_back(name);
    }
    return left;
}

void replacePicture(SDL_Surface*& picture, const std::string& path)
{
    SDL_FreeSurface(picture);
    picture = load_image(path.c_str());
}

namespace inputs {
Input press(int button)
{
    return {Input::press, button};
}

Input release(int button)
{
    return {Input::release, button};
}

Input key(SDLKey symbol)
{
    return {Input::key, symbol};
}

void push(const std::vector<Input>& sequence)
{
    for (const Input& in : sequence) {
        // A key goes in as a press alone, with no release queued after it; for a button the kind
        // decides between down and up.
        if (in.kind == Input::key)
            pushKey((SDLKey)in.code, true);
        else
            pushButton(in.code, in.kind == Input::press);
    }
}
}  // namespace inputs

void startPlayAt(int level, int difficulty, int colour)
{
    // startGame comes first so that the values written below are the ones that stand, and level
    // and difficulty are in place before setLevelValues runs.
    startGame();
    g_difficulty = difficulty;
    g_level = level;
    setLevelValues();
    for (auto& column : g_grid)
        for (int& c : column)
            c = colour;
    for (int& weight : g_weights)
        weight = 0;
    g_comboNo = 0;
    g_comboTick = 0;
    g_goWord = 0;
    // fakeClockNow does not step the clock, so the start is exactly the current tick.
    g_startTime = fakeClockNow();
}

void frameAt(Uint32 tick)
{
    // The clock is set before both steps; with a step above 0, any SDL_GetTicks call inside them
    // still moves it on.
    fakeClockSet(tick);
    updateTime();
    updateItems();
}

bool Entry::operator==(const Entry& o) const
{
    return name == o.name && score == o.score && level == o.level;
}

std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << "\"" << e.name << "\" " << e.score << " L" << e.level;
}

void setEntry(int place, const Entry& e)
{
    g_highScorers[place] = e.name;
    g_highScores[place] = e.score;
    g_highLevels[place] = e.level;
}

std::vector<Entry> withEntry(std::vector<Entry> tables, int place, const Entry& entry)
{
    // Place 3 drops index 9 and moves 3 to 8 down to 4 to 9; place 12 drops index 19. The dropped
    // index is never before the insertion point, so the erase does not shift it, and the other
    // table keeps its places.
    int lowest = place < 10 ? 9 : 19;
    tables.erase(tables.begin() + lowest);
    tables.insert(tables.begin() + place, entry);
    return tables;
}

static std::string readAvailable(int fd, bool& open)
{
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
        // End of file or a real error ends the caller's reading of this pipe; an interrupted read
        // leaves it open for another try.
        if (n == 0 || errno != EINTR)
            open = false;
        return "";
    }
    return std::string(buffer, (size_t)n);
}

// The parent returns at once with the child's pid, or -1 if the fork failed. The child never
// returns from here: it becomes the program, or exits with 126 when it cannot enter dir and 127
// when the start fails.
static pid_t spawnGame(const std::string& dir, const std::vector<std::string>& env,
                       const std::vector<std::string>& args,
                       const std::vector<std::string>& front, int outPipe[2], int errPipe[2])
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    close(outPipe[0]);
    close(errPipe[0]);
    if (chdir(dir.c_str()) != 0)
        _exit(126);
    // putenv keeps the pointer it is given, so each setting needs a copy that is not freed before
    // exec.
    for (const std::string& setting : env)
        putenv(strdup(setting.c_str()));
    std::vector<char*> argv;
    for (const std::string& program : front)
        argv.push_back(strdup(program.c_str()));
    // With programs in front, the first of them is started and the game's path becomes one of its
    // arguments. execv does not search PATH, so that first entry has to be a path.
    argv.push_back(strdup(COLOURTILT_BINARY));
    for (const std::string& arg : args)
        argv.push_back(strdup(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

int hangLimitSeconds()
{
#ifdef COLOURTILT_EMULATED
    return 480;
#else
    return 120;
#endif
}

bool readWithin(int fd, char* into, size_t size)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(hangLimitSeconds());
    size_t got = 0;
    while (got < size && std::chrono::steady_clock::now() < deadline) {
        pollfd p = {fd, POLLIN, 0};
        // A timeout and a failed poll both go back to the loop's test, so the deadline is checked
        // at least about every 100 ms while nothing arrives.
        if (poll(&p, 1, 100) <= 0)
            continue;
        ssize_t n = read(fd, into + got, size - got);
        if (n == 0 || (n < 0 && errno != EINTR))
            return false;
        if (n > 0)
            got += (size_t)n;
    }
    return got == size;
}

GameRun runGameBinary(const std::string& dir, const std::vector<std::string>& env,
                      const std::string& waitFor, const std::vector<std::string>& args,
                      const std::vector<std::string>& front)
{
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        throw std::runtime_error("cannot make pipes");
    pid_t pid = spawnGame(dir, env, args, front, outPipe, errPipe);
    // The parent has to drop its write ends, or the pipes would never reach end of file and the
    // loop below would run to its deadline.
    close(outPipe[1]);
    close(errPipe[1]);
    GameRun run = {-1, "", "", ""};
    // With no text to wait for, SIGTERM counts as sent already: the loop only reads until both
    // pipes close.
    bool outOpen = true, errOpen = true, termSent = waitFor.empty();
    const auto limit = std::chrono::seconds(hangLimitSeconds());
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (outOpen || errOpen) {
        if (std::chrono::steady_clock::now() > deadline) {
            run.hung = termSent ? "its end" : "\"" + waitFor + "\" on standard output";
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        poll(fds, 2, 100);
        // Any event counts, not just POLLIN: a hang-up without data must still lead to the read
        // that returns 0 and marks the pipe closed.
        if (outOpen && fds[0].revents)
            run.out += readAvailable(outPipe[0], outOpen);
        if (errOpen && fds[1].revents)
            run.err += readAvailable(errPipe[0], errOpen);
        // The whole output so far is searched, since the text may arrive split over two reads.
        if (!termSent && run.out.find(waitFor) != std::string::npos) {
            kill(pid, SIGTERM);
            termSent = true;
            // The wait for the end gets a full limit of its own, however long the text took.
            deadline = std::chrono::steady_clock::now() + limit;
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal, such as the SIGKILL above, leaves exitStatus at -1.
    if (WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    close(outPipe[0]);
    close(errPipe[0]);
    return run;
}

// Starts the game's screen, music and pictures once for the whole program.
class GameEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        initScreen();
        loadHighScores();
        initSound();
        // This has to follow initSound, as it watches the position of the playing module; without
        // a module it returns at once.
        waitForTheFirstRow();
        openImages();
    }

private:
    // The module sets its own tempo in its first row. The music plays in
    // real time, so let it play past that row before any test sets a tempo,
    // or the row could land in the middle of the test.
    static void waitForTheFirstRow()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(hangLimitSeconds());
        while (module && module->sngpos == 0 && module->patpos == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                FAIL() << "the music did not pass its first row";
            usleep(10000);
        }
    }
};

int main(int argc, char** argv)
{
    // SDL reads the driver names when video and audio start, which is later, in SetUp; the game
    // binaries inherit them too.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The music goes through the media layer's silent device, as on a
    // machine without a sound server: a server someone else runs here is
    // never picked, by the tests or by the game binaries they start.
    setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    // A threadsafe death test starts this program again from main, so its child makes a working
    // folder of its own.
    theWorkDir = makeGameDir(dataDir());
    if (chdir(theWorkDir.c_str()) != 0)
        return 2;
    // The desktop's settings file, of this program and of every game it
    // starts, is in a folder of this program's own, never the player's;
    // one that a game run as another user may look into, and find empty.
    std::string settings = makeScratchDir("colourtilt-settings");
    chmod(settings.c_str(), 0755);
    removeAtExit(settings);
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GameEnvironment);
    int result = RUN_ALL_TESTS();
    fs::remove_all(theWorkDir);
    return result;
}

SDL_Surface* newPicture(int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    // The masks put red in the lowest byte; without an alpha mask the picture is opaque.
    SDL_Surface* picture =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    paintBox(picture, 0, 0, w, h, r, g, b);
    return picture;
}

SDL_Surface* newIconStrip(const Uint8 colours[7][3])
{
    SDL_Surface* icons = newPicture(140, 20, 0, 0, 0);
    // Icon k covers x from 20k to 20k + 19, so icon 6 ends at 139, the strip's last column.
    for (int k = 0; k < 7; k++)
        paintBox(icons, 20 * k, 0, 20, 20, colours[k][0], colours[k][1], colours[k][2]);
    return icons;
}

void paintBox(SDL_Surface* picture, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Rect box;
    box.x = (Sint16)x;
    box.y = (Sint16)y;
    box.w = (Uint16)w;
    box.h = (Uint16)h;
    SDL_FillRect(picture, &box, SDL_MapRGB(picture->format, r, g, b));
}

void savePicture(SDL_Surface* picture, const std::string& path)
{
    // A link into data/ must be replaced, never written through.
    fs::remove(path);
    if (SDL_SaveBMP(picture, path.c_str()) != 0)
        throw std::runtime_error("cannot write the picture " + path);
    SDL_FreeSurface(picture);
}

void putPicture(SDL_Surface*& gamePicture, SDL_Surface* picture, const std::string& dir,
                const std::string& name)
{
    std::string path = dir + "/graphics/" + name + ".png";
    // savePicture frees the surface, so the caller must not use it afterwards; the game's picture
    // is loaded anew from the file.
    savePicture(picture, path);
    replacePicture(gamePicture, path);
}

// Every pixel of a rendered text (all but the transparent background of a
// solid one) must stand on the screen in the screen's format; with `clip`,
// every pixel that falls on the screen.
static bool renderedDrawnAt(SDL_Surface* rendered, int x, int y, bool clip = false)
{
    // A text that could not be rendered counts as not drawn. Otherwise this function owns the
    // surface and frees it before returning.
    if (!rendered)
        return false;
    bool keyed = (rendered->flags & SDL_SRCCOLORKEY) != 0;
    bool drawn = true;
    int ink = 0;
    SDL_LockSurface(rendered);
    for (int row = 0; row < rendered->h; row++) {
        // Solid and shaded texts are 8-bit palette surfaces: one byte is one pixel, and its colour
        // is looked up in the palette.
        const Uint8* pixels = (const Uint8*)rendered->pixels + row * rendered->pitch;
        for (int column = 0; column < rendered->w; column++) {
            if (keyed && pixels[column] == rendered->format->colorkey)
                continue;
            ink++;
            SDL_Color c = rendered->format->palette->colors[pixels[column]];
            int sx = x + column, sy = y + row;
            bool off = sx < 0 || sy < 0 || sx >= screen->w || sy >= screen->h;
            if (off && clip)
                continue;
            // Without clip, a pixel off the screen fails the check here, before pixelAt could be
            // asked for a place outside it.
            if (sx < 0 || sy < 0 || sx >= screen->w || sy >= screen->h ||
                pixelAt(sx, sy) != screenColour(c.r, c.g, c.b))
                drawn = false;
        }
    }
    SDL_UnlockSurface(rendered);
    SDL_FreeSurface(rendered);
    // Asking for ink keeps a solid text of nothing but spaces from passing as drawn.
    return drawn && ink > 0;
}

bool textDrawnAt(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour)
{
    return renderedDrawnAt(TTF_RenderText_Solid(font, text.c_str(), colour), x, y);
}

bool textDrawnClippedAt(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour)
{
    return renderedDrawnAt(TTF_RenderText_Solid(font, text.c_str(), colour), x, y, true);
}

bool shadedTextDrawnAt(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour,
                       SDL_Color box)
{
    return renderedDrawnAt(TTF_RenderText_Shaded(font, text.c_str(), colour, box), x, y);
}
