// spans.cpp -- a whole scripted game (course.cpp), counted flip to flip
// (spanmeter.h):
//   colourtilt_spans
// in a temporary working directory laid out like data/, on SDL's dummy
// drivers and the fake clock of benchclock.cpp. Prints one "span" line a
// flip (spanPrint) and "course done" when the game ran the whole course.
// With COLOURTILT_FRAMES set, each flipped screen's hash goes to that file
// (spanKeepFrames), for the port's test to hold its frames against.
#include "course.h"
#include "spanmeter.h"
#include "workdir.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main()
{
    std::string dir = enterWorkDir(COLOURTILT_DATA_DIR);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    spanKeepFrames(std::getenv("COLOURTILT_FRAMES"));
    bool done = playCourse();
    removeWorkDir(dir);
    spanPrint();
    if (done)
        std::printf("course done\n");
    return done ? 0 : 1;
}
