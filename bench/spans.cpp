// spans.cpp -- a whole scripted game (course.cpp), counted flip to flip
// (spanmeter.h):
//   colourtilt_spans
// in a temporary working directory laid out like data/, on SDL's dummy
// drivers and the test kit's fake clock (tests/kit/fakeclock.h). Prints one
// "span" line a flip (spanPrint) and "course done" when the game ran the
// whole course. With COLOURTILT_FRAMES set, each flipped screen's hash goes
// to that file (spanKeepFrames), for the port's test to hold its frames
// against.
#include "course.h"
#include "spanmeter.h"

#include "kit/gamedir.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main()
{
    std::string dir = enterGameDir(COLOURTILT_DATA_DIR);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    spanKeepFrames(std::getenv("COLOURTILT_FRAMES"));
    bool done = playCourse();
    removeGameDir(dir);
    spanPrint();
    if (done)
        std::printf("course done\n");
    return done ? 0 : 1;
}
