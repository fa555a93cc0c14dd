// processes.h -- child programs for the stress tests: the real game binary
// watched until it shows its title menu, or played on a virtual X screen of
// its own to a saved name entry, the save helper, and another game's save
// that holds the lock; many at once, since every start of the game holds
// its splash for three real seconds.
#pragma once

#include "harness/harness.h"
#include "harness/virtualscreen.h"

#include <csignal>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// One program to run: its arguments, its working directory, and the user
// it runs as (0: as the test itself).
struct ChildResult;

struct ChildSpec {
    std::vector<std::string> argv;
    std::string dir;
    uid_t asUser = 0;
    // Settings ("NAME=value") on top of this test's environment.
    std::vector<std::string> env;
    // The file-creation mask it starts with; -1: this test's own.
    int umask = -1;
    // Started with standard output (and error) closed, as by `>&-`.
    bool outClosed = false;
    bool errClosed = false;
    // Called while it runs; returning true sends leaveSignal (for the game,
    // SIGTERM or SIGINT close the window). Null: it ends by itself.
    std::function<bool(pid_t pid, const std::string& out)> leaveWhen;
    // The same, given all it has written so far; it may act on the child
    // itself meanwhile (press keys, send signals).
    std::function<bool(pid_t pid, const ChildResult& sofar)> watch;
    int leaveSignal = SIGTERM;
    // Past this it is killed as hung (see hangLimitSeconds).
    int timeoutSeconds = hangLimitSeconds();
};

struct ChildResult {
    int exitStatus = -1;  // -1 when it did not exit normally
    int signal = 0;       // the signal that ended it, if any
    bool leaveSent = false;
    double secondsToLeave = -1;  // from leaveSignal to its end
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs every child, at most `parallel` at a time, and returns their results
// in the same order.
std::vector<ChildResult> runChildren(const std::vector<ChildSpec>& children, int parallel);

// How many descriptors of "Vera.ttf" the game holds open: two once the
// pictures and fonts of start-up are loaded and the splash begins, three
// once the title menu has opened its own copy. A descriptor that only
// names the file (O_PATH), the game's look at it before the font library
// opens it, is none.
int openFonts(pid_t pid);
bool showsTitleMenu(pid_t pid);
// Whether the process holds a descriptor of a file whose name ends so.
bool holdsFileNamed(pid_t pid, const std::string& ending);
// The bytes the process has read so far, through every descriptor
// ("rchar" of /proc/PID/io); -1 when it cannot be told.
long long bytesRead(pid_t pid);

// A program run to its end with its output thrown away (xdotool, say),
// with settings on top of this test's environment; its exit status, or -1.
int runQuietly(const std::vector<std::string>& argv, const std::vector<std::string>& env);

// The settings that put the game on that screen, through classic SDL 1.2.
std::vector<std::string> onScreen(const VirtualScreen& screen);

// Plays the real game started on `screen` to a saved name entry, with
// real keys, as ChildSpec::watch: once the title menu is up, x starts a
// game and x goes on from the level intro; then, round after round,
// START pauses the play, L and R held together give it up, and START
// ends the name entry, which saves, until `saving` says the save is under
// way or made. The score is 0, level 1, the name three blanks: the
// game's score.dat needs a Normal table whose lowest place is below 0.
// After that `then` runs at every look; its answer is the watch's.
using Look = std::function<bool(pid_t pid, const ChildResult& sofar)>;
Look playToTheSave(const VirtualScreen& screen, Look saving, Look then);

// Another game in the middle of a save: a child of this test that holds
// the lock on path (a regular file, made if missing, as the game makes
// it) until it is let go, at the latest when the object goes.
class LockHolder {
public:
    explicit LockHolder(const std::string& path);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    // Stopped with SIGSTOP, as by a debugger or ^Z: it holds the lock on.
    void stop();
    void letGo();

private:
    pid_t pid = -1;
};

// A user id to run a child as, so that the modes of files hold for it:
// root reads and writes whatever they say. "nobody" (65534) when the tests
// run as root and others can reach every path given; 0 when the tests do
// not run as root, since the modes hold for them already; (uid_t)-1 when
// neither works.
uid_t userForModes(const std::vector<std::string>& paths);

// Every line of `text` that starts with `prefix`.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix);

// A sanitizer's report, or another sign of a crash, in a child's output.
bool hasCrashReport(const std::string& err);
