// test_bad_data.cpp -- the real game binary with its data files missing or
// broken: each picture missing in turn and each a FIFO in turn, the font
// missing or a FIFO, the music missing, cut short or a FIFO, and score.dat
// missing, empty, cut short, garbage, one enormous line, a name of 4 MB,
// 16 GB of nothing without a line feed (a sparse file), unreadable, a
// directory, a FIFO, a link to /dev/zero, or in a directory that cannot be
// written. The game must start and reach its title menu within a limit
// only a hang reaches (or, without its font, leave with one clear line and
// status 1), never crash, name every data file that is not a regular file,
// read no more of score.dat than scoreFileLimit, and leave an existing
// score.dat exactly as it was.
#include "harness/harness.h"
#include "processes.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A table as the game writes it: 60 lines, best first.
std::string fullScoreFile()
{
    std::string text;
    for (int i = 0; i < highScorePlaces; i++)
        text += std::string(1, (char)('A' + i)) + "B \n" + std::to_string(9000 - 100 * i) + "\n" +
                std::to_string(1 + i % 10) + "\n";
    return text;
}

std::string withoutFirstEntry(const std::string& text)
{
    size_t end = 0;
    for (int line = 0; line < 3; line++)
        end = text.find('\n', end) + 1;
    return text.substr(end);
}

std::string garbage(size_t size, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = (char)(rng() & 0xFF);
    return bytes;
}

// A copy of the module in place of the link to it, cut to `size` bytes.
void cutModule(const std::string& dir, size_t size)
{
    std::string module = readFile(fs::path(dataDir()) / "myold64.mod");
    fs::remove(fs::path(dir) / "myold64.mod");
    writeFile(fs::path(dir) / "myold64.mod", module.substr(0, std::min(size, module.size())));
}

size_t moduleSize()
{
    return (size_t)fs::file_size(fs::path(dataDir()) / "myold64.mod");
}

// Whether the music library itself takes a file: the game must name the
// file on standard error exactly when it does not.
bool libraryLoads(const std::string& path)
{
    MODULE* loaded = Player_Load(path.c_str(), 64, 0);
    Player_Free(loaded);
    return loaded != nullptr;
}

// Whether this process can read a file whatever its mode says (root can).
bool modeStopsReading()
{
    fs::path probe = fs::path(workDir()) / "mode-probe";
    writeFile(probe, "x");
    chmod(probe.c_str(), 0);
    bool readable = std::ifstream(probe).good();
    fs::remove(probe);
    return !readable;
}

struct DataCase {
    std::string what;
    std::set<std::string> without;                 // files left out
    std::function<void(const std::string&)> spoil;  // then done to the directory
    bool reachesMenu;                               // else it leaves by itself
    int status;
    std::vector<std::string> gameLines;  // what each "colourtilt:" line names, in order
    bool unprivileged = false;           // run without root's right to read anything
    bool readsLittle = false;            // by the title menu, read scoreFileLimit bytes and
                                         // the other data files at most
};

// A FIFO in place of the game's file (its link to data/).
std::function<void(const std::string&)> fifoInstead(const std::string& file)
{
    return [file](const std::string& dir) {
        fs::remove(fs::path(dir) / file);
        mkfifo((fs::path(dir) / file).c_str(), 0644);
    };
}

// A file too big to read whole into a test is known by its size, inode and time.
const uintmax_t wholeFileLimit = 64u << 20;

// What score.dat is before the run, to be found unchanged after it: its
// kind, and its bytes (a directory's one file, a link's target).
struct ScoreFileState {
    fs::file_type type;
    std::string bytes;
};

ScoreFileState scoreFileState(const std::string& dir)
{
    fs::path path = fs::path(dir) / "score.dat";
    ScoreFileState s = {fs::symlink_status(path).type(), ""};
    if (s.type == fs::file_type::directory)
        s.bytes = readFile(path / "kept");
    else if (s.type == fs::file_type::regular && fs::file_size(path) > wholeFileLimit) {
        struct stat found;
        stat(path.c_str(), &found);
        s.bytes = std::to_string(found.st_size) + " bytes, inode " + std::to_string(found.st_ino) +
                  ", changed " + std::to_string(found.st_mtim.tv_sec) + "." +
                  std::to_string(found.st_mtim.tv_nsec);
    } else if (s.type == fs::file_type::regular)
        s.bytes = readFile(path);
    else if (s.type == fs::file_type::symlink)
        s.bytes = fs::read_symlink(path).string();
    return s;
}

}  // namespace

TEST(BadData, TheGameStartsOrLeavesClearlyAndKeepsTheScoreFile)
{
    const std::string full = fullScoreFile();
    // Root reads and writes whatever the modes say: the runs about modes
    // are then made as a user for whom they hold, if one can reach the game.
    const bool rootReadsAll = !modeStopsReading();
    std::vector<std::string> gamePaths = {COLOURTILT_BINARY};
    for (const std::string& file : gameFiles())
        if (fs::exists(fs::path(dataDir()) / file))
            gamePaths.push_back(dataDir() + "/" + file);
    uid_t other = rootReadsAll ? userForModes(gamePaths) : 0;
    if (other == (uid_t)-1) {
        std::printf("no user for whom the modes hold can reach the game: the runs with an "
                    "unreadable file and a read-only directory only show that it starts\n");
        other = 0;
    }

    std::string half = workDir() + "/half.mod";
    writeFile(half, readFile(fs::path(dataDir()) / "myold64.mod").substr(0, moduleSize() / 2));
    const bool halfLoads = libraryLoads(half);

    std::vector<DataCase> cases;
    for (const std::string& file : gameFiles()) {
        if (file.rfind("graphics/", 0) == 0) {
            cases.push_back({"without " + file, {file}, nullptr, true, 0, {}});
            cases.push_back({file + " a FIFO", {}, fifoInstead(file), true, 0,
                             {"\"" + file + "\": not a regular file"}});
        }
    }
    cases.push_back({"without the font", {"Vera.ttf"}, nullptr, false, 1, {"\"Vera.ttf\""}});
    cases.push_back({"the font a FIFO", {}, fifoInstead("Vera.ttf"), false, 1, {"\"Vera.ttf\""}});
    cases.push_back({"without the music", {"myold64.mod"}, nullptr, true, 0, {"\"myold64.mod\""}});
    cases.push_back({"the music a FIFO", {}, fifoInstead("myold64.mod"), true, 0,
                     {"\"myold64.mod\": not a regular file"}});
    cases.push_back({"the music cut in half", {},
                     [](const std::string& dir) { cutModule(dir, moduleSize() / 2); }, true, 0,
                     halfLoads ? std::vector<std::string>{} : std::vector<std::string>{"\"myold64.mod\""}});
    cases.push_back({"the music empty", {}, [](const std::string& dir) { cutModule(dir, 0); }, true,
                     0, {"\"myold64.mod\""}});

    auto withScores = [](const std::string& bytes) {
        return [bytes](const std::string& dir) { writeFile(fs::path(dir) / "score.dat", bytes); };
    };
    cases.push_back({"without score.dat", {}, [](const std::string& dir) {
                         fs::remove(fs::path(dir) / "score.dat");
                     }, true, 0, {}});
    cases.push_back({"score.dat empty", {}, withScores(""), true, 0, {}});
    cases.push_back({"score.dat ending in the middle of an entry", {},
                     withScores("ABC\n500\n3\nDEF\n400\n2\nGH"), true, 0, {}});
    cases.push_back({"score.dat full of garbage", {}, withScores(garbage(6000, 7)), true, 0, {}});
    cases.push_back({"score.dat with a 50 MB line", {},
                     withScores("ABC\n" + std::string(50u << 20, '7') + "\n3\n" + withoutFirstEntry(full)),
                     true, 0, {}});
    cases.push_back({"score.dat with a name of 4 MB", {},
                     withScores(std::string(4u << 20, 'W') + "\n9000\n3\n" + withoutFirstEntry(full)),
                     true, 0, {}});
    DataCase sparse = {"score.dat 16 GB of nothing without a line feed (a sparse file)", {},
                       [](const std::string& dir) {
                           writeFile(fs::path(dir) / "score.dat", "");
                           fs::resize_file(fs::path(dir) / "score.dat", (uintmax_t)16 << 30);
                       },
                       true, 0, {}};
    sparse.readsLittle = true;
    cases.push_back(sparse);
    cases.push_back({"score.dat a FIFO", {}, [](const std::string& dir) {
                         fs::remove(fs::path(dir) / "score.dat");
                         mkfifo((dir + "/score.dat").c_str(), 0644);
                     }, true, 0, {}});
    cases.push_back({"score.dat a link to /dev/zero", {}, [](const std::string& dir) {
                         fs::remove(fs::path(dir) / "score.dat");
                         fs::create_symlink("/dev/zero", fs::path(dir) / "score.dat");
                     }, true, 0, {}});
    cases.push_back({"score.dat a directory", {}, [](const std::string& dir) {
                         fs::remove(fs::path(dir) / "score.dat");
                         fs::create_directory(fs::path(dir) / "score.dat");
                         writeFile(fs::path(dir) / "score.dat" / "kept", "inside");
                     }, true, 0, {}});
    DataCase unreadable = {"score.dat unreadable", {}, [](const std::string& dir) {
                               chmod((dir + "/score.dat").c_str(), 0);
                           }, true, 0, {}, rootReadsAll};
    cases.push_back(unreadable);
    DataCase readOnly = {"score.dat in a directory that cannot be written", {},
                         [](const std::string& dir) { chmod(dir.c_str(), 0555); }, true, 0, {},
                         rootReadsAll};
    cases.push_back(readOnly);

    // The most a start-up reads besides score.dat: every data file whole,
    // and as much again for the libraries' and the system's own reads.
    uintmax_t dataBytes = 0;
    for (const std::string& file : gameFiles())
        if (fs::exists(fs::path(dataDir()) / file))
            dataBytes += fs::file_size(fs::path(dataDir()) / file);
    const long long mostRead = (long long)(scoreFileLimit + 2 * dataBytes + (8u << 20));
    auto readByMenu = std::make_shared<std::vector<long long>>(cases.size(), -1);

    std::vector<std::string> dirs;
    std::vector<ScoreFileState> before;
    std::vector<ChildSpec> children;
    for (const DataCase& c : cases) {
        std::string dir = makeGameDir(dataDir(), c.without);
        chmod(dir.c_str(), 0755);
        writeFile(fs::path(dir) / "score.dat", full);
        if (c.spoil)
            c.spoil(dir);
        dirs.push_back(dir);
        before.push_back(scoreFileState(dir));
        ChildSpec child;
        child.argv = {COLOURTILT_BINARY};
        child.dir = dir;
        child.asUser = c.unprivileged ? other : 0;
        size_t index = children.size();
        if (c.reachesMenu)
            child.leaveWhen = [readByMenu, index](pid_t pid, const std::string&) {
                if (!showsTitleMenu(pid))
                    return false;
                (*readByMenu)[index] = bytesRead(pid);
                return true;
            };
        children.push_back(child);
    }

    std::vector<ChildResult> results = runChildren(children, 12);

    for (size_t i = 0; i < cases.size(); i++) {
        const DataCase& c = cases[i];
        const ChildResult& r = results[i];
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.signal, 0) << r.err;
        EXPECT_EQ(r.exitStatus, c.status) << r.err;
        EXPECT_FALSE(hasCrashReport(r.err)) << r.err;
        EXPECT_EQ(r.leaveSent, c.reachesMenu) << "the title menu was " << (r.leaveSent ? "" : "not ")
                                              << "reached";
        std::vector<std::string> lines = linesStartingWith(r.err, "colourtilt:");
        EXPECT_EQ(lines.size(), c.gameLines.size()) << r.err;
        for (size_t k = 0; k < lines.size() && k < c.gameLines.size(); k++)
            EXPECT_NE(lines[k].find(c.gameLines[k]), std::string::npos) << lines[k];

        if (c.readsLittle) {
            EXPECT_GE((*readByMenu)[i], 0) << "how much it read cannot be told";
            EXPECT_LT((*readByMenu)[i], mostRead) << "score.dat was read on past what a table holds";
        }

        ScoreFileState after = scoreFileState(dirs[i]);
        EXPECT_EQ(after.type, before[i].type);
        EXPECT_TRUE(after.bytes == before[i].bytes) << "score.dat was changed";
        EXPECT_EQ(saveLeftovers(dirs[i]), std::vector<std::string>{});
        chmod(dirs[i].c_str(), 0755);
        fs::remove_all(dirs[i]);
    }
}
