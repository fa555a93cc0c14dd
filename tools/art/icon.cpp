// icon.cpp -- the game's icon for the desktop's menus at every size its icon
// theme asks for, and for the browser's home screens: the colour wheel on a dark rounded tile, tilted toward
// the heavy colours by the snowflake marker. Each size is drawn four times
// over and shrunk, so the tile's corners fade into the desktop smoothly.
// Called by makeart --icons and by the art test.
#include "icons.h"

#include <cmath>
#include <cstdio>

#include "palette.h"
#include "pictures.h"
#include "pngwrite.h"

static const int over = 4;  // drawn at four times the size, then shrunk

// The wheel's marker, the play panel's snowflake drawn smooth: six white
// spokes on a dark disc with a gold heart.
static void drawMarker(Canvas& c, double x, double y, double edge)
{
    const double pi = 3.14159265358979323846;
    fillDisc(c, x, y, 7.5 * edge, pal::ink);
    for (int k = 0; k < 3; ++k) {
        double a = k * pi / 3, dx = 5.5 * edge * std::sin(a), dy = 5.5 * edge * std::cos(a);
        thickLine(c, x - dx, y - dy, x + dx, y + dy, 1.7 * edge, pal::white);
    }
    fillDisc(c, x, y, 1.6 * edge, pal::gold);
}

// The tile, the wheel and the marker at s x s pixels, s a multiple of 64
// (256 for the 64 px icon); the same lines at every size.
static Canvas drawLargeIcon(int s)
{
    Canvas c = Canvas::transparent(s, s);
    const double edge = s / 64.0;
    fillRoundRect(c, 0, 0, s, s, 12 * edge, pal::ink);
    Shape face = roundRectShape(edge, edge, s - 2 * edge, s - 2 * edge, 11 * edge);
    paintShape(c, 0, 0, s - 1, s - 1, face,
               [s](double, double y) { return mix(pal::dusk, pal::night, y / s); });
    const double cx = s / 2.0, cy = s / 2.0, radius = 24 * edge;
    fillDisc(c, cx + edge, cy + 1.5 * edge, radius + 3 * edge, darken(pal::night, 0.4));
    fillRing(c, cx, cy, radius - edge, radius + 2.5 * edge, pal::ink);
    drawColourWheel(c, cx, cy, radius, 0);
    fillRing(c, cx, cy, radius, radius + edge, mix(pal::ink, pal::snow, 0.35));
    drawMarker(c, cx + 9 * edge, cy - 9 * edge, edge);
    return c;
}

// Averages each over x over block: the colour of the parts drawn, the alpha
// of how much of the block they cover.
static std::vector<std::uint8_t> shrink(const Canvas& big, int size)
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int j = 0; j < over; ++j)
                for (int i = 0; i < over; ++i) {
                    int u = over * x + i, v = over * y + j;
                    if (big.isClear(u, v))
                        continue;
                    Rgb p = big.at(u, v);
                    r += p.r, g += p.g, b += p.b, ++n;
                }
            int d = n > 0 ? n : 1;
            rgba.push_back(std::uint8_t((r + d / 2) / d));
            rgba.push_back(std::uint8_t((g + d / 2) / d));
            rgba.push_back(std::uint8_t((b + d / 2) / d));
            rgba.push_back(std::uint8_t((255 * n + over * over / 2) / (over * over)));
        }
    return rgba;
}

const std::vector<int>& iconSizes()
{
    static const std::vector<int> sizes = {32, 48, 64, 128, 256};
    return sizes;
}

const std::vector<int>& webIconSizes()
{
    static const std::vector<int> sizes = {192, 512};
    return sizes;
}

std::string iconFileName(int size) { return "icon-" + std::to_string(size) + ".png"; }

std::vector<std::uint8_t> drawIcon(int size) { return shrink(drawLargeIcon(over * size), size); }

int makeIcons(const std::string& outDir)
{
    int failures = 0;
    for (const std::vector<int>* sizes : {&iconSizes(), &webIconSizes()})
        for (int size : *sizes) {
            std::string path = outDir + "/" + iconFileName(size);
            if (!writePngWithAlpha(size, size, drawIcon(size), path)) {
                std::fprintf(stderr, "makeart: cannot write %s\n", path.c_str());
                ++failures;
            }
        }
    return failures;
}
