// test_portscale.cpp -- the port's picture on the screens reviewers try:
// the largest whole-number scale of 320x240 that fits the whole screen
// (screen.cpp), 1x where the screen is small or its size unknown.
#include "platform/port/port.h"

#include <gtest/gtest.h>

struct ScreenCase {
    int width, height, scale;
};

TEST(PortScale, FitsTheWholeScreenAtAWholeNumber)
{
    const ScreenCase cases[] = {
        {480, 320, 1},  {640, 480, 2}, {720, 720, 2}, {1280, 720, 3},
        {0, 0, 1},      {854, 480, 2}, {1920, 1152, 4}, {320, 240, 1},
    };
    for (const ScreenCase& c : cases)
        EXPECT_EQ(screenScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}
