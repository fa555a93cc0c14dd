// window.cpp -- the measuring windows; see window.h.
#include "window.h"

#include <chrono>
#include <sys/syscall.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#define CALLGRIND_ZERO_STATS
#endif

// The marks the qemu plugin reads: write(-1, NULL, mark).
enum { markOpen = 1, markClose = 2, markReport = 3 };

static bool counting = true;
static bool open = false;
static std::chrono::steady_clock::time_point openedAt;
static double seconds = 0;

// Reads count from 1, so -1 matches none: eventRead opens nothing until windowAtEventReads is
// called.
static int readsSeen = 0, openAtRead = -1, closeAtRead = -1;

static void mark(int which)
{
    // Refused with EBADF: nothing happens but the plugin's note.
    syscall(SYS_write, -1, 0, which);
}

// Change this only between windows: callgrind's switch is a toggle, so an open and its close must
// agree on whether to flip it.
void windowsCount(bool on)
{
    counting = on;
}

void windowOpen()
{
    // A second toggle would turn the collection off again, so opening an open window does nothing.
    if (open)
        return;
    open = true;
    openedAt = std::chrono::steady_clock::now();
    if (counting) {
        mark(markOpen);
        CALLGRIND_TOGGLE_COLLECT;
    }
}

void windowClose()
{
    if (!open)
        return;
    if (counting) {
        // The reverse order of windowOpen, which keeps the mark itself out of callgrind's count.
        CALLGRIND_TOGGLE_COLLECT;
        mark(markClose);
    }
    std::chrono::steady_clock::time_point closedAt = std::chrono::steady_clock::now();
    open = false;
    seconds += std::chrono::duration<double>(closedAt - openedAt).count();
}

// Closes a window still open, so callers may skip windowClose; with counting off it only returns
// and clears the time.
double windowReport(const char* name)
{
    windowClose();
    if (counting) {
        CALLGRIND_DUMP_STATS_AT(name);
        CALLGRIND_ZERO_STATS;
        mark(markReport);
    }
    double total = seconds;
    seconds = 0;
    return total;
}

// With first 3 and reads 2 the window opens at the third read and closes at the fifth.
void windowAtEventReads(int first, int reads)
{
    readsSeen = 0;
    openAtRead = first;
    closeAtRead = first + reads;
}

void eventRead()
{
    readsSeen++;
    if (readsSeen == closeAtRead)
        windowClose();
    if (readsSeen == openAtRead)
        windowOpen();
}
