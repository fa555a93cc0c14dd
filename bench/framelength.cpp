// framelength.cpp -- the length of the frames of play on the real clock:
// 1,000 frames of a level with nothing pressed, each timed from its start
// to the next one's, and the processor time they took. Runs in whatever
// window DISPLAY names (bench/desktop.py gives it Xvfb's), through the
// SDL 1.2 the game itself would choose; built with and without the
// desktop's choices, it shows the sleeping frame wait against the spin.
//   colourtilt_framelength [FRAMES]   (default 1000)
#include "flow/flow.h"
#include "kit/events.h"
#include "kit/gamedir.h"
#include "platform/platform.h"
#include "scores/scores.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

static double cpuSeconds()
{
    rusage used;
    getrusage(RUSAGE_SELF, &used);
    return used.ru_utime.tv_sec + used.ru_stime.tv_sec +
           (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char** argv)
{
    chooseMediaLibrary(argv);
    int frames = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::string dir = enterGameDir(COLOURTILT_DATA_DIR);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    initScreen();
    loadHighScores();
    initSound();
    openImages();
    startGame();
    // The level intro waits for a press: X, queued before it.
    pushButton(buttonX, true);
    startLevel();

    using clock = std::chrono::steady_clock;
    std::vector<double> lengths;
    double cpuBefore = cpuSeconds();
    clock::time_point start = clock::now(), frameStart = start;
    for (int f = 0; f < frames; f++) {
        playFrame();
        clock::time_point now = clock::now();
        lengths.push_back(std::chrono::duration<double, std::milli>(now - frameStart).count());
        frameStart = now;
    }
    double wall = std::chrono::duration<double>(clock::now() - start).count();
    double cpu = cpuSeconds() - cpuBefore;
    shutDown();
    removeGameDir(dir);

    std::vector<double> sorted = lengths;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double share) { return sorted[(size_t)(share * (sorted.size() - 1))]; };
    std::printf("library %s frames %d median_ms %.3f p99_ms %.3f min_ms %.3f max_ms %.3f "
                "cpu_percent %.1f\n",
                onSdl12Compat() ? "sdl12-compat" : "classic", frames, at(0.5), at(0.99),
                sorted.front(), sorted.back(), 100.0 * cpu / wall);
    return sorted.front() >= 30.0 ? 0 : 1;
}
