// test_termination.cpp -- SIGTERM, SIGINT, SIGQUIT and SIGHUP close the
// game's window at any moment of its start-up and title menu, and the game
// leaves cleanly with status 0: never a hang, a crash or a sanitizer report.
#include "harness/harness.h"
#include "processes.h"

#include <filesystem>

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
