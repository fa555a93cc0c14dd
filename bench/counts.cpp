// counts.cpp -- runs the measured operations once to warm up, then each
// `count` times inside measuring windows, for callgrind or the qemu plugin
// to count (window.h):
//   colourtilt_counts [OPERATION...]      (all of them when none is named)
// Prints one line an operation: "operation NAME COUNT SECONDS".
#include "benchgame.h"
#include "window.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<const Operation*> chosen;
    for (int i = 1; i < argc; i++) {
        const Operation* op = findOperation(argv[i]);
        if (!op) {
            std::fprintf(stderr, "colourtilt_counts: no operation \"%s\"; these are:\n", argv[i]);
            for (int k = 0; k < operationCount; k++)
                std::fprintf(stderr, "  %-15s %s\n", operations[k].name, operations[k].what);
            return 2;
        }
        chosen.push_back(op);
    }
    if (chosen.empty())
        for (int k = 0; k < operationCount; k++)
            chosen.push_back(&operations[k]);
    benchStartGame();
    for (const Operation* op : chosen) {
        // The first run fills the font's glyph cache and the like.
        windowsCount(false);
        op->run(op->batch);
        windowReport("warm-up");
        windowsCount(true);
        op->run(op->count);
        double seconds = windowReport(op->name);
        std::printf("operation %s %d %.9f\n", op->name, op->count, seconds);
        std::fflush(stdout);
    }
    benchStopGame();
    return 0;
}
