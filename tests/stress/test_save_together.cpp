// test_save_together.cpp -- two games in one folder, each ending game
// after game and saving its places into the same score.dat at the same
// time, while this test reads the file over and over. No save may fail, no
// entry may be lost (each stays until ten better push it out), and every
// read must find a whole file as one save wrote it, never an empty or a
// mixed one. The games are stress_saver's "games" mode, the game's own
// saveHighScores.
#include "harness/harness.h"
#include "processes.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

const int gamesEach = 300;

struct Entry {
    std::string name;
    int score;
    bool operator==(const Entry& o) const { return name == o.name && score == o.score; }
};

void PrintTo(const Entry& e, std::ostream* os)
{
    *os << "\"" << e.name << "\" " << e.score;
}

// Game k of the run named `name` scores first + 2k, on Normal for even k.
std::vector<Entry> gamesOf(const std::string& name, int first, bool hard)
{
    std::vector<Entry> games;
    for (int k = hard ? 1 : 0; k < gamesEach; k += 2)
        games.push_back({name + "-" + std::to_string(k), first + 2 * k});
    return games;
}

// The ten best of both runs' games on one table, best first.
std::vector<Entry> bestTen(bool hard)
{
    std::vector<Entry> all = gamesOf("A", 1, hard);
    std::vector<Entry> b = gamesOf("B", 2, hard);
    all.insert(all.end(), b.begin(), b.end());
    std::sort(all.begin(), all.end(), [](const Entry& x, const Entry& y) { return x.score > y.score; });
    all.resize(10);
    return all;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A place as one of the games made it: "A-k" or "B-k" with that game's
// score, or a place never filled.
bool madeByAGame(const std::string& name, int score)
{
    if (name.empty())
        return score == 0;
    if (name.size() < 3 || (name[0] != 'A' && name[0] != 'B') || name[1] != '-')
        return false;
    int k = std::atoi(name.c_str() + 2);
    return score == (name[0] == 'A' ? 1 : 2) + 2 * k;
}

// The file as one save wrote it: 60 lines, every place a game's own, each
// table best first. Returns what is wrong, or "".
std::string wholeFileFault(const std::string& text)
{
    std::vector<std::string> lines = linesOf(text);
    if (text.empty())
        return "an empty file";
    if (lines.size() != 60 || text.back() != '\n')
        return std::to_string(lines.size()) + " lines";
    for (int i = 0; i < highScorePlaces; i++) {
        int score = std::atoi(lines[(size_t)(3 * i + 1)].c_str());
        if (!madeByAGame(lines[(size_t)(3 * i)], score))
            return "place " + std::to_string(i) + " made by no game";
        if (i % 10 != 0 && score > std::atoi(lines[(size_t)(3 * i - 2)].c_str()))
            return "place " + std::to_string(i) + " above the one before";
    }
    return "";
}

std::vector<Entry> tableOf(const std::string& text, int best)
{
    std::vector<std::string> lines = linesOf(text);
    std::vector<Entry> table;
    for (int i = best; i < best + 10 && 3 * i + 1 < (int)lines.size(); i++)
        table.push_back({lines[(size_t)(3 * i)], std::atoi(lines[(size_t)(3 * i + 1)].c_str())});
    return table;
}

}  // namespace

TEST(SaveTogether, TwoGamesSavingAtOnceLoseNoEntryAndAReaderSeesWholeFiles)
{
    std::string dir = (fs::temp_directory_path() / "colourtilt-together-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::string file = dir + "/score.dat";
    std::string empty;
    for (int i = 0; i < highScorePlaces; i++)
        empty += "\n0\n0\n";
    writeFile(file, empty);

    std::atomic<bool> done{false};
    long reads = 0, faults = 0;
    std::string firstFault;
    std::thread reader([&] {
        while (!done) {
            std::string fault = wholeFileFault(readFile(file));
            reads++;
            if (!fault.empty() && faults++ == 0)
                firstFault = fault;
        }
    });

    std::vector<ChildSpec> games;
    for (const char* run : {"A", "B"}) {
        ChildSpec child;
        child.argv = {STRESS_SAVER, "games", run, std::to_string(gamesEach), run[0] == 'A' ? "1" : "2"};
        child.dir = dir;
        games.push_back(child);
    }
    std::vector<ChildResult> results = runChildren(games, 2);
    done = true;
    reader.join();

    for (const ChildResult& r : results) {
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(linesStartingWith(r.err, "colourtilt:"), std::vector<std::string>{})
            << "no save may fail";
        EXPECT_EQ(linesStartingWith(r.out, "lost"), std::vector<std::string>{});
    }
    std::string last = readFile(file);
    EXPECT_EQ(wholeFileFault(last), "");
    EXPECT_EQ(tableOf(last, 0), bestTen(false)) << last;
    EXPECT_EQ(tableOf(last, 10), bestTen(true)) << last;
    EXPECT_EQ(faults, 0) << "the first bad read: " << firstFault;
    EXPECT_GT(reads, 0);
    EXPECT_EQ(saveLeftovers(dir), std::vector<std::string>{});
    std::printf("%d games each, %ld reads of the file while they saved\n", gamesEach, reads);
    fs::remove_all(dir);
}
