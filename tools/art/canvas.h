// canvas.h -- the picture a generator draws into: opaque RGB pixels plus a
// "clear" flag per pixel that becomes the game's pure magenta on disk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Mixes a toward b by t (0 keeps a, 1 gives b).
Rgb mix(Rgb a, Rgb b, double t);
// Scales the brightness of c (0.5 darker, 1.5 lighter, clamped).
Rgb shade(Rgb c, double f);
Rgb lighten(Rgb c, double t);
Rgb darken(Rgb c, double t);

struct Canvas {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    std::vector<std::uint8_t> clear;  // 1 where the picture is see-through

    Canvas(int width, int height, Rgb fill);
    static Canvas transparent(int width, int height);

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    bool isClear(int x, int y) const { return !inside(x, y) || clear[y * w + x]; }
    Rgb at(int x, int y) const { return px[y * w + x]; }
    void set(int x, int y, Rgb c);
    void erase(int x, int y);
    // Lays c over the pixel with coverage a (0..1); over a clear pixel the
    // colour wins outright when it covers half the pixel or more, so sprites
    // never get fringes of the see-through colour.
    void blend(int x, int y, Rgb c, double a);
};

// Anything that answers "is this point of the plane inside?" can be painted.
using Shape = std::function<bool(double x, double y)>;

void fillRect(Canvas& c, int x, int y, int w, int h, Rgb col);
void frameRect(Canvas& c, int x, int y, int w, int h, Rgb col);
void vGradient(Canvas& c, int x, int y, int w, int h, Rgb top, Rgb bottom);
// Paints a shape with 4x4 supersampled coverage inside the box x0..x1, y0..y1.
void fillShape(Canvas& c, int x0, int y0, int x1, int y1, const Shape& s, Rgb col,
               double alpha = 1.0);
// Like fillShape, but the colour of each pixel comes from a function of its centre.
void paintShape(Canvas& c, int x0, int y0, int x1, int y1, const Shape& s,
                const std::function<Rgb(double, double)>& colourAt);
void fillDisc(Canvas& c, double cx, double cy, double r, Rgb col);
void fillRing(Canvas& c, double cx, double cy, double r0, double r1, Rgb col);
void fillRoundRect(Canvas& c, int x, int y, int w, int h, double r, Rgb col);
void thickLine(Canvas& c, double x0, double y0, double x1, double y1, double width,
               Rgb col);
void fillPolygon(Canvas& c, const std::vector<std::pair<double, double>>& pts, Rgb col);

Shape roundRectShape(double x, double y, double w, double h, double r);
Shape discShape(double cx, double cy, double r);
Shape polygonShape(const std::vector<std::pair<double, double>>& pts);
Shape segmentShape(double x0, double y0, double x1, double y1, double width);

// A raised box lit from the top left: light top and left edges, dark bottom and right.
void raisedBox(Canvas& c, int x, int y, int w, int h, Rgb face);
// A box pressed into the surface: the same edges the other way round.
void sunkenBox(Canvas& c, int x, int y, int w, int h, Rgb face);

// Draws a small pixel-art table: each character picks a colour from the key,
// characters missing from the key (like '.') leave the canvas as it is.
struct InkKey {
    char ch;
    Rgb col;
};
void stamp(Canvas& c, int x, int y, const std::vector<std::string>& rows,
           const std::vector<InkKey>& key);

// Surrounds everything drawn on a see-through canvas with a one-pixel line.
void outline(Canvas& c, Rgb col, bool diagonals = false);
// Copies src onto dst at (x, y), leaving dst alone where src is clear;
// scale repeats each pixel scale times in both directions.
void blit(Canvas& dst, const Canvas& src, int x, int y, int scale = 1);
// Copies the w x h rectangle at (sx, sy) of src.
void blitPart(Canvas& dst, const Canvas& src, int sx, int sy, int w, int h, int x,
              int y, int scale = 1);
