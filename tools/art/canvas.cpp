// canvas.cpp -- the drawing primitives every picture of the game is made with.
#include "canvas.h"

#include <algorithm>
#include <cmath>

// Clamping comes before the narrowing, so 300 ends as 255 instead of wrapping to 44. Halves round
// away from zero: 127.5 gives 128.
static std::uint8_t clampByte(double v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

// t = 0 gives a and t = 1 gives b; 100 towards 200 at 0.25 gives 125. t itself is not limited:
// beyond that range the line is carried on and each channel is cut to 0-255.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
            clampByte(a.b + (b.b - a.b) * t)};
}

// With f above 1 channels saturate separately, which can shift the hue: (200, 100, 50) at 2 gives
// (255, 200, 100).
Rgb shade(Rgb c, double f) { return {clampByte(c.r * f), clampByte(c.g * f), clampByte(c.b * f)}; }
Rgb lighten(Rgb c, double t) { return mix(c, {255, 255, 255}, t); }
Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

// px and clear run in parallel, row by row, at index y * w + x; a 1 in clear marks a see-through
// pixel. A new canvas is opaque all over.
Canvas::Canvas(int width, int height, Rgb fill)
    : w(width), h(height), px(width * height, fill), clear(width * height, 0)
{
}

Canvas Canvas::transparent(int width, int height)
{
    Canvas c(width, height, {255, 0, 255});
    std::fill(c.clear.begin(), c.clear.end(), 1);
    return c;
}

void Canvas::set(int x, int y, Rgb c)
{
    if (!inside(x, y))
        return;
    px[y * w + x] = c;
    clear[y * w + x] = 0;
}

// Only the flag changes; the old colour stays in px until the next set.
void Canvas::erase(int x, int y)
{
    if (inside(x, y))
        clear[y * w + x] = 1;
}

void Canvas::blend(int x, int y, Rgb c, double a)
{
    if (!inside(x, y) || a <= 0.0)
        return;
    // A clear pixel has no colour to mix with, so it turns fully opaque from half strength up and
    // otherwise stays clear. Shapes over clear ground thus get hard edges, and one drawn with
    // alpha 0.4 leaves no mark there.
    if (clear[y * w + x]) {
        if (a >= 0.5)
            set(x, y, c);
        return;
    }
    px[y * w + x] = mix(px[y * w + x], c, std::min(a, 1.0));
}

void fillRect(Canvas& c, int x, int y, int w, int h, Rgb col)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            c.set(i, j, col);
}

void frameRect(Canvas& c, int x, int y, int w, int h, Rgb col)
{
    fillRect(c, x, y, w, 1, col);
    fillRect(c, x, y + h - 1, w, 1, col);
    fillRect(c, x, y, 1, h, col);
    fillRect(c, x + w - 1, y, 1, h, col);
}

void vGradient(Canvas& c, int x, int y, int w, int h, Rgb top, Rgb bottom)
{
    // The last row lands exactly on bottom: with h = 5 the steps are 0, 0.25, 0.5, 0.75 and 1. A
    // single row takes top, avoiding a division by zero.
    for (int j = 0; j < h; ++j)
        fillRect(c, x, y + j, w, 1, mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0.0));
}

// Tests 16 points, at 0.125, 0.375, 0.625 and 0.875 along each axis of the pixel, so the share
// comes in steps of 1/16.
static double coverage(const Shape& s, int x, int y)
{
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += s(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0) ? 1 : 0;
    return hits / 16.0;
}

// The box's far corner is inclusive, and whatever part of the shape lies outside the box is not
// drawn.
void fillShape(Canvas& c, int x0, int y0, int x1, int y1, const Shape& s, Rgb col,
               double alpha)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            c.blend(x, y, col, coverage(s, x, y) * alpha);
}

void paintShape(Canvas& c, int x0, int y0, int x1, int y1, const Shape& s,
                const std::function<Rgb(double, double)>& colourAt)
{
    // colourAt is asked at the centre of every pixel in the box, even where the shape covers
    // nothing, so it must cope with all those points.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            c.blend(x, y, colourAt(x + 0.5, y + 0.5), coverage(s, x, y));
}

Shape discShape(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape roundRectShape(double x, double y, double w, double h, double r)
{
    return [=](double px, double py) {
        if (px < x || py < y || px > x + w || py > y + h)
            return false;
        // dx and dy measure how far the point lies beyond the corner circles' centres, 0 in
        // between. In a 10 x 10 box at the origin with r = 3, (1, 1) gives 4 + 4 <= 9, inside;
        // (0.5, 0.5) gives 12.5, outside.
        double dx = std::max({x + r - px, 0.0, px - (x + w - r)});
        double dy = std::max({y + r - py, 0.0, py - (y + h - r)});
        return dx * dx + dy * dy <= r * r;
    };
}

Shape polygonShape(const std::vector<std::pair<double, double>>& pts)
{
    // The points are copied, so the shape may outlive the caller's vector.
    return [pts](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            // Each edge crossed to the right of the point flips the answer, so doubly enclosed
            // areas count as outside. Comparing with > on both ends counts a shared corner once
            // and skips level edges, which would divide by zero.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                in = !in;
        }
        return in;
    };
}

Shape segmentShape(double x0, double y0, double x1, double y1, double width)
{
    return [=](double x, double y) {
        double dx = x1 - x0, dy = y1 - y0;
        double len2 = dx * dx + dy * dy;
        // Clamping t to the segment gives the line round ends; a segment of no length becomes a
        // disc of diameter width.
        double t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0.0;
        double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
        return ex * ex + ey * ey <= width * width / 4.0;
    };
}

void fillDisc(Canvas& c, double cx, double cy, double r, Rgb col)
{
    // int() cuts towards zero, so a left edge at -0.5 becomes 0; the extra pixel on each side
    // makes up for it.
    fillShape(c, int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 1, int(cy + r) + 1,
              discShape(cx, cy, r), col);
}

void fillRing(Canvas& c, double cx, double cy, double r0, double r1, Rgb col)
{
    Shape ring = [=](double x, double y) {
        double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 >= r0 * r0 && d2 <= r1 * r1;
    };
    fillShape(c, int(cx - r1) - 1, int(cy - r1) - 1, int(cx + r1) + 1, int(cy + r1) + 1,
              ring, col);
}

void fillRoundRect(Canvas& c, int x, int y, int w, int h, double r, Rgb col)
{
    fillShape(c, x, y, x + w - 1, y + h - 1, roundRectShape(x, y, w, h, r), col);
}

void thickLine(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgb col)
{
    // The line reaches only width / 2 from its axis, so this pad holds the round ends too.
    int pad = int(width) + 1;
    fillShape(c, int(std::min(x0, x1)) - pad, int(std::min(y0, y1)) - pad,
              int(std::max(x0, x1)) + pad, int(std::max(y0, y1)) + pad,
              segmentShape(x0, y0, x1, y1, width), col);
}

void fillPolygon(Canvas& c, const std::vector<std::pair<double, double>>& pts, Rgb col)
{
    // With no points these limits stay crossed, the box is empty and nothing is drawn.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    fillShape(c, int(x0) - 1, int(y0) - 1, int(x1) + 1, int(y1) + 1, polygonShape(pts), col);
}

static void bevel(Canvas& c, int x, int y, int w, int h, Rgb face, Rgb topLeft, Rgb bottomRight)
{
    fillRect(c, x, y, w, h, face);
    fillRect(c, x, y, w, 1, topLeft);
    fillRect(c, x, y, 1, h, topLeft);
    // Drawn after the light sides' calls, so the top-right and bottom-left corners take
    // bottomRight.
    fillRect(c, x, y + h - 1, w, 1, bottomRight);
    fillRect(c, x + w - 1, y, 1, h, bottomRight);
}

void raisedBox(Canvas& c, int x, int y, int w, int h, Rgb face)
{
    bevel(c, x, y, w, h, face, lighten(face, 0.45), darken(face, 0.45));
}

void sunkenBox(Canvas& c, int x, int y, int w, int h, Rgb face)
{
    bevel(c, x, y, w, h, face, darken(face, 0.45), lighten(face, 0.35));
}

// Characters without a key leave the canvas as it was, and rows may differ in length. If a
// character is keyed twice, the later colour wins.
void stamp(Canvas& c, int x, int y, const std::vector<std::string>& rows,
           const std::vector<InkKey>& key)
{
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i)
            for (const InkKey& k : key)
                if (k.ch == rows[j][i])
                    c.set(x + int(i), y + int(j), k.col);
}

void outline(Canvas& c, Rgb col, bool diagonals)
{
    // Neighbours are read from a copy; otherwise each pixel just outlined would count as drawn and
    // the outline would spread right and down.
    Canvas before = c;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (!before.isClear(x, y))
                continue;
            bool edge = !before.isClear(x - 1, y) || !before.isClear(x + 1, y) ||
                        !before.isClear(x, y - 1) || !before.isClear(x, y + 1);
            if (diagonals)
                edge = edge || !before.isClear(x - 1, y - 1) || !before.isClear(x + 1, y - 1) ||
                       !before.isClear(x - 1, y + 1) || !before.isClear(x + 1, y + 1);
            if (edge)
                c.set(x, y, col);
        }
}

void blitPart(Canvas& dst, const Canvas& src, int sx, int sy, int w, int h, int x, int y,
              int scale)
{
    for (int j = 0; j < h * scale; ++j)
        for (int i = 0; i < w * scale; ++i) {
            // Whole-number division repeats each source pixel in a scale x scale block: at scale
            // 3, i = 0 to 2 all read column sx. Clear source pixels are skipped, leaving dst as it
            // was.
            int u = sx + i / scale, v = sy + j / scale;
            if (!src.isClear(u, v))
                dst.set(x + i, y + j, src.at(u, v));
        }
}

void blit(Canvas& dst, const Canvas& src, int x, int y, int scale)
{
    blitPart(dst, src, 0, 0, src.w, src.h, x, y, scale);
}
