// test_save_together.cpp -- two games in one folder, each ending game
// after game and saving its places into the same score.dat at the same
// time, while this test reads the file over and over: two games of one
// player, and root's game under the umask 077 with another player's in a
// folder they share. No save may fail, no entry may be lost (each stays
// until ten better push it out), and every read must find a whole file as
// one save wrote it, never an empty or a mixed one. Then one game whose
// file changes between its start and its saves: another game's entry, the
// file removed or cut short, the lock held by another game through a
// save. The games are stress_saver's "games" and "turns" modes, the game's
// own saveHighScores.
#include "harness/harness.h"
#include "processes.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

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
std::vector<Entry> gamesOf(const std::string& name, int first, bool hard, int gamesEach)
{
    std::vector<Entry> games;
    for (int k = hard ? 1 : 0; k < gamesEach; k += 2)
        games.push_back({name + "-" + std::to_string(k), first + 2 * k});
    return games;
}

// The ten best of both runs' games on one table, best first.
std::vector<Entry> bestTen(bool hard, int gamesEach)
{
    std::vector<Entry> all = gamesOf("A", 1, hard, gamesEach);
    std::vector<Entry> b = gamesOf("B", 2, hard, gamesEach);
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

// Two runs of games saving into one folder at once.
struct Race {
    std::string what;
    int gamesEach;
    // Run A is root's under the umask 077, run B another player's; the
    // folder and score.dat (0666) are theirs to share.
    bool mixed;
};

TEST(SaveTogether, TwoGamesSavingAtOnceLoseNoEntryAndAReaderSeesWholeFiles)
{
    const Race races[] = {
        {"two games of one player", 300, false},
        {"root's game under the umask 077 and another player's, in a folder they share", 200, true},
    };
    const uid_t other = userForModes({STRESS_SAVER});
    for (const Race& race : races) {
        SCOPED_TRACE(race.what);
        if (race.mixed && (geteuid() != 0 || other == (uid_t)-1 || other == 0)) {
            std::printf("left out, the tests do not run as root or no other user can reach %s: %s\n",
                        STRESS_SAVER, race.what.c_str());
            continue;
        }
        std::string dir = (fs::temp_directory_path() / "colourtilt-together-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        std::string file = dir + "/score.dat";
        std::string empty;
        for (int i = 0; i < highScorePlaces; i++)
            empty += "\n0\n0\n";
        writeFile(file, empty);
        auto run = [&](const char* name, int games, int first) {
            ChildSpec child;
            child.argv = {STRESS_SAVER, "games", name, std::to_string(games), std::to_string(first)};
            child.dir = dir;
            if (race.mixed && name[0] == 'A')
                child.umask = 077;
            if (race.mixed && name[0] == 'B')
                child.asUser = other;
            return child;
        };
        if (race.mixed) {
            chmod(dir.c_str(), 0777);
            chmod(file.c_str(), 0666);
            // Root saves first, alone, and so makes the lock: A's game 0.
            ChildResult first = runChildren({run("A", 1, 1)}, 1)[0];
            ASSERT_EQ(first.exitStatus, 0) << first.err;
            ASSERT_EQ(linesStartingWith(first.err, "colourtilt:"), std::vector<std::string>{});
        }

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

        std::vector<ChildSpec> games = {run("A", race.gamesEach, 1), run("B", race.gamesEach, 2)};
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
        EXPECT_EQ(tableOf(last, 0), bestTen(false, race.gamesEach)) << last;
        EXPECT_EQ(tableOf(last, 10), bestTen(true, race.gamesEach)) << last;
        EXPECT_EQ(faults, 0) << "the first bad read: " << firstFault;
        EXPECT_GT(reads, 0);
        EXPECT_EQ(saveLeftovers(dir), std::vector<std::string>{});
        std::printf("%s: %d games each, %ld reads of the file while they saved\n", race.what.c_str(),
                    race.gamesEach, reads);
        fs::remove_all(dir);
    }
}

namespace {

struct Place {
    std::string name;
    int score, level;
};
using Places = std::vector<Place>;

std::string textOf(const Places& places)
{
    std::string text;
    for (const Place& p : places)
        text += p.name + "\n" + std::to_string(p.score) + "\n" + std::to_string(p.level) + "\n";
    return text;
}

// The tables the game starts from: Normal 1000 down to 100, Hard 500 down to 50.
Places startTables()
{
    Places places;
    for (int r = 0; r < 10; r++)
        places.push_back({"N" + std::to_string(r), 1000 - 100 * r, 1});
    for (int r = 0; r < 10; r++)
        places.push_back({"H" + std::to_string(r), 500 - 50 * r, 2});
    return places;
}

// The tables with `p` at `place`: the places below it one down, the lowest gone.
Places withPlace(Places places, int place, const Place& p)
{
    places.erase(places.begin() + (place < 10 ? 9 : 19));
    places.insert(places.begin() + place, p);
    return places;
}

// The folder of one game, and the other game that may hold its lock.
struct Folder {
    std::string dir;
    std::unique_ptr<LockHolder> holder;
};
using Act = std::function<void(Folder&)>;

// One game that ends a game a turn (on Normal, at level 1), with the
// folder changed before turns as another game or the player would.
struct Turns {
    std::string what;
    std::vector<std::pair<std::string, int>> games;  // name and score, a turn each
    std::vector<Act> before;                         // before each turn (none past the end)
    std::string expected;                            // score.dat at the end
    std::vector<std::string> lines;                  // what each "colourtilt:" line says
};

const std::string putOff = "the high scores will be saved to \"score.dat\" when the lock is free: "
                           "\"score.dat.lock\" is held by another game";

}  // namespace

TEST(SaveTogether, AGameKeepsWhatItReadAndMadeWhateverBecameOfTheFileMeanwhile)
{
    const Places start = startTables();
    const std::string startText = textOf(start);
    const Places otherSaved = withPlace(start, 9, {"OTH", 150, 3});
    const std::vector<Turns> table = {
        {"score.dat removed while the game played: what it read stays",
         {{"NEW", 2000}},
         {[](Folder& f) { fs::remove(f.dir + "/score.dat"); }},
         textOf(withPlace(start, 0, {"NEW", 2000, 1})),
         {}},
        {"score.dat cut short in the middle of an entry while the game played",
         {{"NEW", 2000}},
         {[startText](Folder& f) {
             writeFile(f.dir + "/score.dat", startText.substr(0, startText.find("N3\n") + 4));
         }},
         textOf(withPlace(start, 0, {"NEW", 2000, 1})),
         {}},
        {"another game saved meanwhile: a score equal to the lowest place the file now holds "
         "stays out",
         {{"TIE", 150}},
         {[otherSaved](Folder& f) { writeFile(f.dir + "/score.dat", textOf(otherSaved)); }},
         textOf(otherSaved),
         {}},
        {"the lock held by another game through a save: the next save makes both",
         {{"ONE", 3000}, {"TWO", 2500}},
         {[](Folder& f) { f.holder = std::make_unique<LockHolder>(f.dir + "/score.dat.lock"); },
          [](Folder& f) { f.holder->letGo(); }},
         textOf(withPlace(withPlace(start, 0, {"ONE", 3000, 1}), 1, {"TWO", 2500, 1})),
         {putOff}},
        {"the lock held by a game stopped with SIGSTOP through a save: the next save makes both",
         {{"ONE", 3000}, {"TWO", 2500}},
         {[](Folder& f) {
              f.holder = std::make_unique<LockHolder>(f.dir + "/score.dat.lock");
              f.holder->stop();
          },
          [](Folder& f) { f.holder->letGo(); }},
         textOf(withPlace(withPlace(start, 0, {"ONE", 3000, 1}), 1, {"TWO", 2500, 1})),
         {putOff}},
    };

    std::vector<std::shared_ptr<Folder>> folders;
    std::vector<ChildSpec> children;
    for (const Turns& c : table) {
        auto folder = std::make_shared<Folder>();
        folder->dir = (fs::temp_directory_path() / "colourtilt-turns-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder->dir.data()), nullptr);
        writeFile(folder->dir + "/score.dat", startText);
        folders.push_back(folder);
        ChildSpec child;
        child.argv = {STRESS_SAVER, "turns"};
        for (const auto& [name, score] : c.games) {
            child.argv.push_back(name);
            child.argv.push_back(std::to_string(score));
        }
        child.dir = folder->dir;
        // Each turn once the one before has ended: "read", then "turn K".
        auto next = std::make_shared<size_t>(0);
        child.watch = [c, folder, next](pid_t pid, const ChildResult& sofar) {
            size_t k = *next;
            std::string marker = k == 0 ? "read\n" : "turn " + std::to_string(k) + "\n";
            if (k >= c.games.size() || sofar.out.find(marker) == std::string::npos)
                return false;
            if (k < c.before.size())
                c.before[k](*folder);
            kill(pid, SIGUSR1);
            *next = k + 1;
            return false;
        };
        children.push_back(child);
    }

    std::vector<ChildResult> results = runChildren(children, 6);

    for (size_t i = 0; i < table.size(); i++) {
        const Turns& c = table[i];
        const ChildResult& r = results[i];
        SCOPED_TRACE(c.what);
        folders[i]->holder.reset();
        EXPECT_FALSE(r.timedOut) << "a save hung";
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(r.out.find("turn " + std::to_string(c.games.size()) + "\n") != std::string::npos, true)
            << r.out;
        std::vector<std::string> said = linesStartingWith(r.err, "colourtilt:");
        EXPECT_EQ(said.size(), c.lines.size()) << r.err;
        for (size_t k = 0; k < said.size() && k < c.lines.size(); k++)
            EXPECT_NE(said[k].find(c.lines[k]), std::string::npos) << said[k];
        EXPECT_EQ(readFile(folders[i]->dir + "/score.dat"), c.expected);
        EXPECT_EQ(saveLeftovers(folders[i]->dir), std::vector<std::string>{});
        fs::remove_all(folders[i]->dir);
    }
}
