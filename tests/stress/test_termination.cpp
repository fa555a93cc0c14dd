// test_termination.cpp -- SIGTERM, SIGINT, SIGQUIT and SIGHUP close the
// game's window at any moment of its start-up and title menu, and while a
// save waits for a lock another game holds (on a virtual screen, played
// there with real keys), and the game leaves cleanly with status 0: never
// a hang, a crash or a sanitizer report. Started with its standard output,
// or output and error, closed, it plays and leaves as ever.
#include "harness/harness.h"
#include "processes.h"

#include <filesystem>
#include <memory>

namespace {

const std::string musicLines = "Loader\n------\n";

// Moments at which the window is closed, read off the running game.
struct Moment {
    const char* what;
    std::function<bool(pid_t, const std::string&)> reached;
};

}  // namespace

TEST(Termination, ClosesTheWindowAtAnyMomentAndLeavesWithStatusZero)
{
    const Moment moments[] = {
        {"while the pictures load",
         [](pid_t, const std::string& out) { return out.find(musicLines) != std::string::npos; }},
        // Most of the splash is spent reading events: the moment at which a
        // signal once found the event queue locked. A look that comes after
        // the splash's three seconds closes the title menu instead.
        {"during the splash",
         [](pid_t pid, const std::string& out) {
             return out.find(musicLines) != std::string::npos && openFonts(pid) >= 2;
         }},
        {"at the title menu",
         [](pid_t pid, const std::string& out) {
             return out.find(musicLines) != std::string::npos && showsTitleMenu(pid);
         }},
    };
    const int signals[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};
    // A signal meets a locked queue only now and then: each moment is tried
    // often enough to catch that.
    const int tries = 7;

    std::string dir = makeGameDir(dataDir());
    std::vector<ChildSpec> children;
    std::vector<std::string> labels;
    for (const Moment& m : moments) {
        for (int sig : signals) {
            for (int t = 0; t < tries; t++) {
                ChildSpec child;
                child.argv = {COLOURTILT_BINARY};
                child.dir = dir;
                child.leaveWhen = m.reached;
                child.leaveSignal = sig;
                children.push_back(child);
                labels.push_back(std::string(strsignal(sig)) + " " + m.what);
            }
        }
    }

    std::vector<ChildResult> results = runChildren(children, 12);
    std::filesystem::remove_all(dir);

    for (size_t i = 0; i < results.size(); i++) {
        const ChildResult& r = results[i];
        SCOPED_TRACE(labels[i]);
        EXPECT_TRUE(r.leaveSent);
        EXPECT_FALSE(r.timedOut) << "the game did not leave";
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_FALSE(hasCrashReport(r.err)) << r.err;
    }
}

namespace {

// A table the game plays to a name entry that earns the Normal table's
// lowest place (below 0), with level 1 and a blank name; and the same
// with that entry saved.
std::string scoresToPlayFor(bool withEntry)
{
    std::string text;
    for (int i = 0; i < highScorePlaces; i++) {
        bool lowest = i == 9;
        std::string name = lowest ? (withEntry ? "   " : "LOW") : "P" + std::to_string(i);
        int score = lowest ? (withEntry ? 0 : -5) : 1000 - 100 * (i % 10);
        int level = lowest && !withEntry ? 2 : 1;
        text += name + "\n" + std::to_string(score) + "\n" + std::to_string(level) + "\n";
    }
    return text;
}

// A whole game on a virtual screen of its own, played with real keys to
// its name entry, whose save waits for a lock another game holds or finds
// the standard streams closed; then closed by a signal.
struct SaveRun {
    std::string what;
    enum Holder { noHolder, holding, stopped } holder;
    bool outClosed, errClosed;
    int signal;
    // The lock is let go once the save said it was put off, before the signal.
    bool letGoFirst;
    std::vector<std::string> lines;  // what the "colourtilt:" lines say, in order
    bool entrySaved;
};

const std::string putOff = "the high scores will be saved to \"score.dat\" when the lock is free: "
                           "\"score.dat.lock\" is held by another game";
const std::string stillHeld = "cannot save the high scores to \"score.dat\": \"score.dat.lock\" is held "
                              "by another game";

}  // namespace

// The game answers the close at once wherever it waits: a save that waits
// for the lock tries for a second at most, puts the entry off, and makes it
// on the way out once the lock is free. Started with its standard output
// (and error) closed, the game plays as ever.
TEST(Termination, ASaveWaitingForTheLockAndClosedStreamsLeaveTheGameAnswering)
{
    std::vector<SaveRun> runs;
    for (int sig : {SIGTERM, SIGINT, SIGQUIT, SIGHUP})
        runs.push_back({std::string(strsignal(sig)) + " while the save waits for a lock another game holds",
                        SaveRun::holding, false, false, sig, false, {putOff, stillHeld}, false});
    runs.push_back({"the lock of a game stopped with SIGSTOP, let go once the save is put off: "
                    "saved on the way out",
                    SaveRun::stopped, false, false, SIGTERM, true, {putOff}, true});
    runs.push_back({"standard output closed", SaveRun::noHolder, true, false, SIGTERM, false, {}, true});
    runs.push_back({"standard output and standard error closed", SaveRun::noHolder, true, true, SIGTERM,
                    false, {}, true});
    // Well under the limit for hangs, and far above the second the lock is
    // tried for on the way out.
    const double answerLimit = hangLimitSeconds() / 8.0;

    std::vector<std::string> dirs;
    std::vector<std::unique_ptr<VirtualScreen>> screens;
    std::vector<std::unique_ptr<LockHolder>> holders;
    std::vector<ChildSpec> children;
    for (const SaveRun& run : runs) {
        std::string dir = makeGameDir(dataDir());
        writeFile(dir + "/score.dat", scoresToPlayFor(false));
        dirs.push_back(dir);
        screens.push_back(std::make_unique<VirtualScreen>());
        holders.push_back(run.holder == SaveRun::noHolder
                              ? nullptr
                              : std::make_unique<LockHolder>(dir + "/score.dat.lock"));
        if (run.holder == SaveRun::stopped)
            holders.back()->stop();
        LockHolder* holder = holders.back().get();
        Look saving = [dir, holder](pid_t pid, const ChildResult& sofar) {
            if (holder)
                return holdsFileNamed(pid, "/score.dat.lock") ||
                       sofar.err.find("when the lock is free") != std::string::npos;
            return readFile(dir + "/score.dat") == scoresToPlayFor(true);
        };
        bool letGoFirst = run.letGoFirst;
        Look then = [holder, letGoFirst](pid_t, const ChildResult& sofar) {
            if (!letGoFirst)
                return true;
            if (sofar.err.find("when the lock is free") == std::string::npos)
                return false;
            holder->letGo();
            return true;
        };
        ChildSpec child;
        child.argv = {COLOURTILT_BINARY};
        child.dir = dir;
        child.env = onScreen(*screens.back());
        child.outClosed = run.outClosed;
        child.errClosed = run.errClosed;
        child.watch = playToTheSave(*screens.back(), saving, then);
        child.leaveSignal = run.signal;
        children.push_back(child);
    }

    std::vector<ChildResult> results = runChildren(children, 8);
    holders.clear();
    screens.clear();

    for (size_t i = 0; i < runs.size(); i++) {
        const SaveRun& run = runs[i];
        const ChildResult& r = results[i];
        SCOPED_TRACE(run.what);
        EXPECT_TRUE(r.leaveSent) << "the save was never reached";
        EXPECT_FALSE(r.timedOut) << "the game did not leave";
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_FALSE(hasCrashReport(r.err)) << r.err;
        EXPECT_LT(r.secondsToLeave, answerLimit) << "the game was slow to answer the signal";
        std::vector<std::string> said = linesStartingWith(r.err, "colourtilt:");
        EXPECT_EQ(said.size(), run.errClosed ? 0u : run.lines.size()) << r.err;
        for (size_t k = 0; k < said.size() && k < run.lines.size(); k++)
            EXPECT_NE(said[k].find(run.lines[k]), std::string::npos) << said[k];
        if (run.outClosed) {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(readFile(dirs[i] + "/score.dat"), scoresToPlayFor(run.entrySaved));
        EXPECT_EQ(saveLeftovers(dirs[i]), std::vector<std::string>{});
        std::filesystem::remove_all(dirs[i]);
        std::printf("%s: left %.2f s after the signal\n", run.what.c_str(), r.secondsToLeave);
    }
}
