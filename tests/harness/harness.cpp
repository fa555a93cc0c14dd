// harness.cpp -- the shared main of the test programs and their helpers;
// see harness.h.
#include "harness/harness.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

static std::string theWorkDir;

std::string dataDir()
{
    return COLOURTILT_DATA_DIR;
}

std::string workDir()
{
    return theWorkDir;
}

std::vector<std::string> gameFiles()
{
    std::vector<std::string> files = {"Vera.ttf", "myold64.mod"};
    for (const char* picture :
         {"items", "squares", "background", "player", "snowflake", "cross", "gameOver", "gameStart",
          "scoresScreen", "meter", "usingItem", "combo", "itemText", "compScreen", "titleScreen",
          "selector", "selector2", "helpScreen", "helpScreen2", "helpScreen3"})
        files.push_back(std::string("graphics/") + picture + ".png");
    return files;
}

std::string makeGameDir(const std::set<std::string>& without)
{
    std::string pattern = (fs::temp_directory_path() / "colourtilt-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    fs::path dir = pattern;
    fs::create_directory(dir / "graphics");
    for (const std::string& file : gameFiles()) {
        fs::path source = fs::path(dataDir()) / file;
        if (!without.count(file) && fs::exists(source))
            fs::create_symlink(source, dir / file);
    }
    return dir.string();
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> saveLeftovers(const std::string& dir)
{
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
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

void pushButton(int button, bool down)
{
    SDL_Event e = {};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.type = e.type;
    e.jbutton.which = 0;
    e.jbutton.button = (Uint8)button;
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void pressButton(int button)
{
    pushButton(button, true);
    pushButton(button, false);
}

void pushKey(SDLKey key, bool down)
{
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void pressKey(SDLKey key)
{
    pushKey(key, true);
    pushKey(key, false);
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
        if (in.kind == Input::key)
            pushKey((SDLKey)in.code, true);
        else
            pushButton(in.code, in.kind == Input::press);
    }
}
}  // namespace inputs

void flushEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

Uint16 surfacePixel(SDL_Surface* surface, int x, int y)
{
    SDL_LockSurface(surface);
    const Uint8* row = (const Uint8*)surface->pixels + y * surface->pitch;
    Uint16 value = ((const Uint16*)row)[x];
    SDL_UnlockSurface(surface);
    return value;
}

Uint16 pixelAt(int x, int y)
{
    return surfacePixel(screen, x, y);
}

Uint16 screenColour(int r, int g, int b)
{
    return (Uint16)SDL_MapRGB(screen->format, (Uint8)r, (Uint8)g, (Uint8)b);
}

void startPlayAt(int level, int difficulty, int colour)
{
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
    g_startTime = fakeClockNow();
}

static std::string readAvailable(int fd, bool& open)
{
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
        if (n == 0 || errno != EINTR)
            open = false;
        return "";
    }
    return std::string(buffer, (size_t)n);
}

static pid_t spawnGame(const std::string& dir, const std::vector<std::string>& env,
                       const std::vector<std::string>& args, int outPipe[2], int errPipe[2])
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
    for (const std::string& setting : env)
        putenv(strdup(setting.c_str()));
    std::vector<char*> argv = {strdup(COLOURTILT_BINARY)};
    for (const std::string& arg : args)
        argv.push_back(strdup(arg.c_str()));
    argv.push_back(nullptr);
    execv(COLOURTILT_BINARY, argv.data());
    _exit(127);
}

GameRun runGameBinary(const std::string& dir, const std::vector<std::string>& env,
                      const std::string& waitFor, int timeoutSeconds,
                      const std::vector<std::string>& args)
{
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        throw std::runtime_error("cannot make pipes");
    pid_t pid = spawnGame(dir, env, args, outPipe, errPipe);
    close(outPipe[1]);
    close(errPipe[1]);
    GameRun run = {-1, "", ""};
    bool outOpen = true, errOpen = true, termSent = waitFor.empty();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while ((outOpen || errOpen) && std::chrono::steady_clock::now() < deadline) {
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        poll(fds, 2, 100);
        if (outOpen && fds[0].revents)
            run.out += readAvailable(outPipe[0], outOpen);
        if (errOpen && fds[1].revents)
            run.err += readAvailable(errPipe[0], errOpen);
        if (!termSent && run.out.find(waitFor) != std::string::npos) {
            kill(pid, SIGTERM);
            termSent = true;
        }
    }
    if (outOpen || errOpen)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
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
        waitForTheFirstRow();
        openImages();
    }

private:
    // The module sets its own tempo in its first row. The music timer plays
    // in real time, so let it play past that row before any test sets a
    // tempo, or the row could land in the middle of the test.
    static void waitForTheFirstRow()
    {
        for (int wait = 0; wait < 1000 && module && module->sngpos == 0 && module->patpos == 0; wait++)
            usleep(10000);
    }
};

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    theWorkDir = makeGameDir();
    if (chdir(theWorkDir.c_str()) != 0)
        return 2;
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GameEnvironment);
    int result = RUN_ALL_TESTS();
    fs::remove_all(theWorkDir);
    return result;
}

SDL_Surface* newPicture(int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* picture =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    paintBox(picture, 0, 0, w, h, r, g, b);
    return picture;
}

SDL_Surface* newIconStrip(const Uint8 colours[7][3])
{
    SDL_Surface* icons = newPicture(140, 20, 0, 0, 0);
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

int pendingEvents()
{
    SDL_Event waiting[256];
    return SDL_PeepEvents(waiting, 256, SDL_PEEKEVENT, SDL_ALLEVENTS);
}

int countPixels(Uint16 colour, int x, int y, int w, int h)
{
    int count = 0;
    for (int row = y; row < y + h; row++)
        for (int column = x; column < x + w; column++)
            if (pixelAt(column, row) == colour)
                count++;
    return count;
}

// Every pixel of a rendered text (all but the transparent background of a
// solid one) must stand on the screen in the screen's format; with `clip`,
// every pixel that falls on the screen.
static bool renderedDrawnAt(SDL_Surface* rendered, int x, int y, bool clip = false)
{
    if (!rendered)
        return false;
    bool keyed = (rendered->flags & SDL_SRCCOLORKEY) != 0;
    bool drawn = true;
    int ink = 0;
    SDL_LockSurface(rendered);
    for (int row = 0; row < rendered->h; row++) {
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
            if (sx < 0 || sy < 0 || sx >= screen->w || sy >= screen->h ||
                pixelAt(sx, sy) != screenColour(c.r, c.g, c.b))
                drawn = false;
        }
    }
    SDL_UnlockSurface(rendered);
    SDL_FreeSurface(rendered);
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

static std::vector<std::string> dirsToRemove;

static void removeRegisteredDirs()
{
    std::error_code ignored;
    for (const std::string& dir : dirsToRemove)
        fs::remove_all(dir, ignored);
}

void removeAtExit(const std::string& dir)
{
    if (dirsToRemove.empty())
        std::atexit(removeRegisteredDirs);
    dirsToRemove.push_back(dir);
}
