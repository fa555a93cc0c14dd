// processes.h -- child programs for the stress tests: the real game binary
// watched until it shows its title menu, and the save helper; many at once,
// since every start of the game holds its splash for three real seconds.
#pragma once

#include "harness/harness.h"

#include <csignal>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// One program to run: its arguments, its working directory, and the user
// it runs as (0: as the test itself).
struct ChildSpec {
    std::vector<std::string> argv;
    std::string dir;
    uid_t asUser = 0;
    // Called while it runs; returning true sends leaveSignal (for the game,
    // SIGTERM or SIGINT close the window). Null: it ends by itself.
    std::function<bool(pid_t pid, const std::string& out)> leaveWhen;
    int leaveSignal = SIGTERM;
    // Past this it is killed as hung (see hangLimitSeconds).
    int timeoutSeconds = hangLimitSeconds();
};

struct ChildResult {
    int exitStatus = -1;  // -1 when it did not exit normally
    int signal = 0;       // the signal that ended it, if any
    bool leaveSent = false;
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs every child, at most `parallel` at a time, and returns their results
// in the same order.
std::vector<ChildResult> runChildren(const std::vector<ChildSpec>& children, int parallel);

// How many descriptors of "Vera.ttf" the game holds open: two once the
// pictures and fonts of start-up are loaded and the splash begins, three
// once the title menu has opened its own copy.
int openFonts(pid_t pid);
bool showsTitleMenu(pid_t pid);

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
