// test_save_crash.cpp -- a save of the high scores ended at every one of
// its steps, failing at every one of them, and killed at random moments:
// afterwards score.dat is always the complete old table or the complete new
// one, and a save that fails says so and keeps the old file. The saves are
// made by stress_saver (saver.cpp), the game's saveHighScores with its
// system calls wrapped.
#include "harness/harness.h"
#include "processes.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The old tables: every place its own, a negative score and blanks included.
std::string oldTables()
{
    std::string text;
    for (int i = 0; i < highScorePlaces; i++) {
        int score = i % 10 == 9 ? -5 : 5000 - 400 * (i % 10) - i;
        text += std::string("O") + (char)('A' + i) + " \n" + std::to_string(score) + "\n" +
                std::to_string(i + 1) + "\n";
    }
    return text;
}

std::string newDir(const std::string& scoreFile)
{
    std::string pattern = (fs::temp_directory_path() / "colourtilt-save-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    chmod(pattern.c_str(), 0755);
    writeFile(fs::path(pattern) / "score.dat", scoreFile);
    return pattern;
}

ChildSpec saver(const std::string& dir, std::vector<std::string> args)
{
    ChildSpec child;
    child.argv = {STRESS_SAVER};
    child.argv.insert(child.argv.end(), args.begin(), args.end());
    child.dir = dir;
    return child;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> all;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        all.push_back(text.substr(start, end - start));
    return all;
}

const bool shortWriteChoices[] = {false, true};

std::vector<std::string> withWrites(std::vector<std::string> args, bool shortWrites)
{
    if (shortWrites)
        args.push_back("--short-writes");
    return args;
}

}  // namespace

class SaveCrash : public ::testing::Test {
protected:
    static std::string oldBytes, newBytes;
    // The calls of one whole save, in order, with whole and with short writes.
    static std::vector<std::string> calls[2];

    static void SetUpTestSuite()
    {
        oldBytes = oldTables();
        std::vector<std::string> dirs;
        std::vector<ChildSpec> children;
        for (bool shortWrites : shortWriteChoices) {
            dirs.push_back(newDir(oldBytes));
            children.push_back(saver(dirs.back(), withWrites({"trace"}, shortWrites)));
        }
        std::vector<ChildResult> results = runChildren(children, 2);
        for (int w = 0; w < 2; w++) {
            ASSERT_EQ(results[w].exitStatus, 0) << results[w].err;
            calls[w] = lines(results[w].out);
            std::string saved = readFile(fs::path(dirs[w]) / "score.dat");
            if (w == 0)
                newBytes = saved;
            ASSERT_EQ(saved, newBytes) << "short writes save the same file";
            fs::remove_all(dirs[w]);
        }
        ASSERT_NE(newBytes, oldBytes);
        ASSERT_EQ(std::count(newBytes.begin(), newBytes.end(), '\n'), 60);
    }

    static size_t renameCall(int w)
    {
        return (size_t)(std::find(calls[w].begin(), calls[w].end(), "rename") - calls[w].begin());
    }
};

std::string SaveCrash::oldBytes, SaveCrash::newBytes;
std::vector<std::string> SaveCrash::calls[2];

TEST_F(SaveCrash, ASaveTakesTheStepsThatKeepOneWholeTable)
{
    // The lock taken and the old file opened under it; the new tables
    // written to a fresh file beside it with its mode, flushed to the
    // medium, then put in its place; the old file and the lock let go.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"open", "open", "mkostemp", "fchmod", "write", "fsync",
                                                  "close", "rename", "close", "close", "sync"}));
    EXPECT_GT(calls[1].size(), calls[0].size() + 10) << "short writes take many calls";
}

TEST_F(SaveCrash, EndedAtEveryStepLeavesTheOldOrTheNewTableWhole)
{
    struct Run {
        int writes;
        size_t call;
        bool after;
        std::string dir;
    };
    std::vector<Run> runs;
    std::vector<ChildSpec> children;
    for (int w = 0; w < 2; w++) {
        for (size_t k = 0; k < calls[w].size(); k++) {
            for (bool after : {false, true}) {
                runs.push_back({w, k, after, newDir(oldBytes)});
                children.push_back(saver(runs.back().dir,
                                      withWrites({after ? "crash-after" : "crash-before",
                                                  std::to_string(k)},
                                                 w == 1)));
            }
        }
    }
    std::vector<ChildResult> results = runChildren(children, 12);

    // Where the crash left the old table, the next save must still go
    // through, whatever the crash left beside it.
    std::vector<size_t> again;
    std::vector<ChildSpec> nextSaves;
    for (size_t i = 0; i < runs.size(); i++) {
        const Run& run = runs[i];
        const ChildResult& r = results[i];
        SCOPED_TRACE((run.after ? "after " : "before ") + calls[run.writes][run.call] + " (call " +
                     std::to_string(run.call) + (run.writes ? ", short writes)" : ")"));
        EXPECT_EQ(r.exitStatus, run.after ? 71 : 70) << r.err;
        bool renamed = run.after ? run.call >= renameCall(run.writes) : run.call > renameCall(run.writes);
        std::string found = readFile(fs::path(run.dir) / "score.dat");
        EXPECT_TRUE(found == (renamed ? newBytes : oldBytes))
            << "score.dat holds neither table whole:\n" << found;
        if (!renamed) {
            again.push_back(i);
            nextSaves.push_back(saver(run.dir, {"save"}));
        }
    }
    std::vector<ChildResult> nextResults = runChildren(nextSaves, 12);
    for (size_t j = 0; j < again.size(); j++) {
        const Run& run = runs[again[j]];
        SCOPED_TRACE("the save after a crash at call " + std::to_string(run.call));
        EXPECT_EQ(nextResults[j].exitStatus, 0) << nextResults[j].err;
        EXPECT_EQ(readFile(fs::path(run.dir) / "score.dat"), newBytes);
        EXPECT_EQ(saveLeftovers(run.dir), std::vector<std::string>{}) << "what the crash left is cleared";
    }
    for (const Run& run : runs)
        fs::remove_all(run.dir);
    std::printf("ended a save at %zu points\n", runs.size());
}

TEST_F(SaveCrash, AFailureAtEveryStepKeepsTheOldTableAndSaysSo)
{
    struct Run {
        int writes;
        size_t call;
        std::string dir;
    };
    std::vector<Run> runs;
    std::vector<ChildSpec> children;
    for (int w = 0; w < 2; w++) {
        // The calls after the rename come once the new file is in place.
        for (size_t k = 0; k <= renameCall(w); k++) {
            runs.push_back({w, k, newDir(oldBytes)});
            children.push_back(saver(runs.back().dir, withWrites({"fail", std::to_string(k)}, w == 1)));
        }
    }
    std::vector<ChildResult> results = runChildren(children, 12);
    for (size_t i = 0; i < runs.size(); i++) {
        const Run& run = runs[i];
        const ChildResult& r = results[i];
        SCOPED_TRACE("failing " + calls[run.writes][run.call] + " (call " + std::to_string(run.call) +
                     (run.writes ? ", short writes)" : ")"));
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(readFile(fs::path(run.dir) / "score.dat"), oldBytes);
        EXPECT_EQ(saveLeftovers(run.dir), std::vector<std::string>{});
        std::vector<std::string> said = linesStartingWith(r.err, "colourtilt:");
        ASSERT_EQ(said.size(), 1u) << r.err;
        EXPECT_NE(said[0].find("\"score.dat\""), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(strerror(EIO)), std::string::npos)
            << "the line gives the reason: " << said[0];
        fs::remove_all(run.dir);
    }
    std::printf("failed a save at %zu points\n", runs.size());
}

// A player who may write neither the folder nor the file (root's, 0644):
// nothing to write in place either.
TEST_F(SaveCrash, ASaveWhereNeitherTheFolderNorTheFileMayBeWrittenKeepsTheOldFile)
{
    // Root writes anywhere: the save is made as a user who cannot.
    uid_t user = userForModes({STRESS_SAVER});
    if (user == (uid_t)-1)
        GTEST_SKIP() << "no user for whom the modes hold can reach " << STRESS_SAVER;
    std::string dir = newDir(oldBytes);
    chmod(dir.c_str(), 0555);
    ChildSpec child = saver(dir, {"save"});
    child.asUser = user;
    ChildResult r = runChildren({child}, 1)[0];

    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(readFile(fs::path(dir) / "score.dat"), oldBytes);
    EXPECT_EQ(saveLeftovers(dir), std::vector<std::string>{});
    std::vector<std::string> said = linesStartingWith(r.err, "colourtilt:");
    ASSERT_EQ(said.size(), 1u) << r.err;
    EXPECT_NE(said[0].find(strerror(EACCES)), std::string::npos) << said[0];
    chmod(dir.c_str(), 0755);
    fs::remove_all(dir);
}

TEST_F(SaveCrash, KilledAtRandomMomentsLeavesTheOldOrTheNewTableWhole)
{
    const char* asked = std::getenv("STRESS_KILL_RUNS");
    const int killRuns = asked ? std::atoi(asked) : 200;
    std::mt19937 rng(20240611);
    std::vector<std::string> dirs;
    std::vector<ChildSpec> children;
    for (int i = 0; i < killRuns; i++) {
        dirs.push_back(newDir(oldBytes));
        ChildSpec child = saver(dirs.back(), {"loop"});
        // Killed a random span after the loop of saves has begun.
        auto delay = std::chrono::microseconds(rng() % 30000);
        auto begun = std::make_shared<std::chrono::steady_clock::time_point>();
        child.leaveWhen = [delay, begun](pid_t, const std::string& out) {
            if (out.find("saving\n") == std::string::npos)
                return false;
            auto now = std::chrono::steady_clock::now();
            if (begun->time_since_epoch().count() == 0)
                *begun = now;
            return now - *begun >= delay;
        };
        child.leaveSignal = SIGKILL;
        children.push_back(child);
    }
    std::vector<ChildResult> results = runChildren(children, 12);
    int oldFound = 0, newFound = 0;
    for (int i = 0; i < killRuns; i++) {
        SCOPED_TRACE("kill " + std::to_string(i));
        EXPECT_EQ(results[i].signal, SIGKILL) << results[i].err;
        std::string found = readFile(fs::path(dirs[i]) / "score.dat");
        oldFound += found == oldBytes;
        newFound += found == newBytes;
        EXPECT_TRUE(found == oldBytes || found == newBytes)
            << "score.dat holds neither table whole:\n" << found;
        fs::remove_all(dirs[i]);
    }
    std::printf("killed %d saves: %d left the old table, %d the new\n", killRuns, oldFound, newFound);
}
