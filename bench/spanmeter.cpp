// spanmeter.cpp -- the flip-to-flip meter and the feed of the scripted
// course; see spanmeter.h.
#include "spanmeter.h"

#include "kit/events.h"
#include "state/globals.h"

#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS
#endif

extern "C" int __real_SDL_Flip(SDL_Surface* screen);
extern "C" int __real_SDL_PollEvent(SDL_Event* event);
extern "C" int __real_SDL_WaitEvent(SDL_Event* event);

// The marks of the qemu plugin: write(-1, NULL, mark), refused by the system.
enum { markOpen = 1, markClose = 2, markReport = 3 };

static void mark(int which)
{
    syscall(SYS_write, -1, 0, which);
}

static void pauseCount()
{
    CALLGRIND_TOGGLE_COLLECT;
    mark(markClose);
}

static void resumeCount()
{
    mark(markOpen);
    CALLGRIND_TOGGLE_COLLECT;
}

struct Span {
    uintptr_t offset;
    const char* note;
};
static std::vector<Span> spans;
static const char* noteNext = "-";

static bool feedKeys = false;
static FILE* frames = nullptr;
static size_t framesKept = 0;

static const Step* script = nullptr;
static int scriptLeft = 0;
static int idleFlips = 0;

void spanScript(const Step* steps, int count)
{
    script = steps;
    scriptLeft = count;
}

int spanStepsLeft()
{
    return scriptLeft;
}

void spanNote(const char* note)
{
    noteNext = note;
}

void spanFeedKeys(bool keys)
{
    feedKeys = keys;
}

void spanKeepFrames(const char* path)
{
    frames = path && *path ? std::fopen(path, "w") : nullptr;
}

static void keepFrame(SDL_Surface* screen)
{
    if (!frames || !screen)
        return;
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0)
        return;
    uint64_t hash = 14695981039346656037ull;
    const Uint8* row = (const Uint8*)screen->pixels;
    for (int y = 0; y < screen->h; y++, row += screen->pitch)
        for (int x = 0; x < screen->w * screen->format->BytesPerPixel; x++)
            hash = (hash ^ row[x]) * 1099511628211ull;
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
    std::fprintf(frames, "frame %zu %016llx\n", framesKept++, (unsigned long long)hash);
    std::fflush(frames);
}

void spanPrint()
{
    for (size_t i = 0; i < spans.size(); i++)
        std::printf("span %zu %lx %s\n", i, (unsigned long)spans[i].offset, spans[i].note);
    std::fflush(stdout);
}

// A step's press or release, as the console's button or the keyboard's key.
static void feedButton(int button, bool down)
{
    if (feedKeys)
        pushKey(keyFor(button), down);
    else
        pushButton(button, down);
}

// A waiting screen cannot let flips pass, so it ends an idle step.
static void feed(bool waiting)
{
    if (waiting)
        idleFlips = 0;
    if (idleFlips > 0 || scriptLeft == 0 || SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0)
        return;
    const Step& step = *script++;
    scriptLeft--;
    if (step.kind == Step::call) {
        step.run();
        feed(waiting);
        return;
    }
    if (step.kind == Step::idle) {
        idleFlips = step.flips;
        if (waiting)
            feed(true);
        return;
    }
    feedButton(step.button, true);
    if (step.kind == Step::press)
        feedButton(step.button, false);
}

// Where in the program file the flip was called from.
static uintptr_t callerOffset(void* returnAddress)
{
    Dl_info info;
    uintptr_t at = (uintptr_t)returnAddress - 1;
    if (dladdr(returnAddress, &info) && info.dli_fbase)
        at -= (uintptr_t)info.dli_fbase;
    return at;
}

extern "C" int __wrap_SDL_Flip(SDL_Surface* screen)
{
    int result = __real_SDL_Flip(screen);
    keepFrame(screen);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS;
    mark(markClose);
    mark(markReport);
    spans.push_back(Span{callerOffset(__builtin_return_address(0)), noteNext});
    noteNext = "-";
    if (idleFlips > 0)
        idleFlips--;
    resumeCount();
    return result;
}

extern "C" int __wrap_SDL_PollEvent(SDL_Event* event)
{
    pauseCount();
    feed(false);
    int got = __real_SDL_PollEvent(event);
    resumeCount();
    return got;
}

extern "C" int __wrap_SDL_WaitEvent(SDL_Event* event)
{
    pauseCount();
    feed(true);
    int got = __real_SDL_WaitEvent(event);
    resumeCount();
    return got;
}

// No timer runs: the music is counted by its own operation, and a second
// thread would take the music library's lock at moments of its own.
extern "C" SDL_TimerID __wrap_SDL_AddTimer(Uint32, SDL_NewTimerCallback, void*)
{
    return nullptr;
}
