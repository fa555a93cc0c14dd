// wheel.cpp -- the colour wheel, the shape marks of the six colours and the
// icon sockets, shared by the play panel, the level-start screen and the help.
#include <cmath>
#include <string>
#include <vector>

#include "palette.h"
#include "pictures.h"

// One 6 x 6 shape per colour, so the colours can be told apart without their
// hue: ring, triangle, plus, diamond, bar, cross.
static const std::vector<std::string> marks[6] = {
    {".####.", "##..##", "#....#", "#....#", "##..##", ".####."},
    {"..##..", "..##..", ".####.", ".####.", "######", "######"},
    {"..##..", "..##..", "######", "######", "..##..", "..##.."},
    {"..##..", ".####.", "######", "######", ".####.", "..##.."},
    {"......", "......", "######", "######", "......", "......"},
    {"##..##", "######", ".####.", ".####.", "######", "##..##"},
};

static bool markAt(int colour, int i, int j)
{
    return i >= 0 && j >= 0 && i < 6 && j < 6 && marks[colour][j][i] == '#';
}

// Cut into the surface: the groove is dark and its lower-right lip catches light.
void engraveMark(Canvas& c, int x, int y, int colour, Rgb base)
{
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) {
            if (markAt(colour, i, j))
                c.set(x + i, y + j, darken(base, 0.5));
            else if (markAt(colour, i - 1, j - 1))
                c.set(x + i, y + j, lighten(base, 0.4));
        }
}

void drawColourMark(Canvas& c, int cx, int cy, int colour)
{
    engraveMark(c, cx - 3, cy - 3, colour, pal::wheel[colour]);
}

static const double pi = 3.14159265358979323846;

// Clockwise from straight up, in degrees 0..360.
static double bearing(double dx, double dy)
{
    double a = std::atan2(dx, -dy) * 180.0 / pi;
    return a < 0 ? a + 360.0 : a;
}

static int sectorAt(double dx, double dy)
{
    return int((bearing(dx, dy) + 30.0) / 60.0) % 6;
}

static void paintSectors(Canvas& c, double cx, double cy, double radius)
{
    auto colourAt = [=](double x, double y) {
        double dx = x - cx, dy = y - cy;
        double r = std::sqrt(dx * dx + dy * dy) / radius;
        Rgb base = pal::wheel[sectorAt(dx, dy)];
        // Brighter toward the hub, and a touch of shade on the lower right.
        double glow = 0.45 * std::pow(std::max(0.0, 1.0 - r), 1.6);
        double side = (dx + dy) / radius * 0.12;
        return side > 0 ? darken(lighten(base, glow), side) : lighten(base, glow - side);
    };
    int r = int(radius) + 1;
    paintShape(c, int(cx) - r, int(cy) - r, int(cx) + r, int(cy) + r,
               discShape(cx, cy, radius), colourAt);
}

static void paintRim(Canvas& c, double cx, double cy, double radius)
{
    double r1 = radius + 2.5;
    Shape ring = [=](double x, double y) {
        double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 >= radius * radius && d2 <= r1 * r1;
    };
    auto colourAt = [=](double x, double y) {
        double lit = -((x - cx) + (y - cy)) / (r1 * 1.42);
        return lit > 0 ? mix(pal::ink, pal::snow, 0.55 * lit) : pal::ink;
    };
    int r = int(r1) + 1;
    paintShape(c, int(cx) - r, int(cy) - r, int(cx) + r, int(cy) + r, ring, colourAt);
}

void drawColourWheel(Canvas& c, double cx, double cy, double radius, double markAt)
{
    paintSectors(c, cx, cy, radius);
    for (int k = 0; k < 6; ++k) {
        double a = (30.0 + 60.0 * k) * pi / 180.0;
        thickLine(c, cx, cy, cx + radius * std::sin(a), cy - radius * std::cos(a), 1.0,
                  darken(pal::wheel[k], 0.45));
    }
    paintRim(c, cx, cy, radius);
    fillRing(c, cx, cy, 2.0, 3.2, pal::ink);
    if (markAt <= 0)
        return;
    for (int k = 0; k < 6; ++k) {
        double a = 60.0 * k * pi / 180.0;
        drawColourMark(c, int(std::lround(cx + markAt * radius * std::sin(a))),
                       int(std::lround(cy - markAt * radius * std::cos(a))), k);
    }
}

void drawIconSocket(Canvas& c, int x, int y)
{
    fillRoundRect(c, x, y, 22, 22, 3.5, darken(pal::night, 0.3));
    fillRoundRect(c, x + 1, y + 1, 21, 21, 3.0, lighten(pal::slate, 0.25));
    fillRoundRect(c, x + 1, y + 1, 20, 20, 3.0, darken(pal::night, 0.2));
}
