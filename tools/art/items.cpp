// items.cpp -- the six item icons (and the empty slot) on their tiles, and
// the six cards that describe the items on the level-complete screen.
#include <cmath>
#include <string>
#include <vector>

#include "palette.h"
#include "pictures.h"
#include "text.h"

// Draws two pictures that share one item order: a 140 x 20 strip of six icons and an empty slot,
// and a 154 x 228 column of six text cards. Each icon function paints bare art on a clear 20 x 20
// canvas of its own, which is then outlined and laid over a tile already on the strip. The help
// page cuts icons out of the strip in steps of 20 pixels, so order and tile size matter beyond
// this code.
static const double pi = 3.14159265358979323846;

// The raised slate tile every item sits on.
static void itemTile(Canvas& c, int x)
{
    fillRoundRect(c, x, 0, 20, 20, 4.5, pal::ink);
    paintShape(c, x, 0, x + 19, 19, roundRectShape(x + 1, 1, 18, 18, 3.5),
               [](double, double y) {
                   return mix(lighten(pal::slate, 0.3), darken(pal::slate, 0.25), y / 20.0);
               });
    fillRect(c, x + 4, 1, 12, 1, lighten(pal::slate, 0.55));
}

// An empty slot: a dark hollow with a dotted edge.
static void emptyTile(Canvas& c, int x)
{
    fillRoundRect(c, x, 0, 20, 20, 4.5, pal::ink);
    fillRoundRect(c, x + 1, 1, 18, 18, 3.5, darken(pal::dusk, 0.25));
    fillRect(c, x + 2, 2, 16, 1, darken(pal::night, 0.4));
    fillRect(c, x + 2, 2, 1, 16, darken(pal::night, 0.4));
    // Steps of two leave every other pixel dark, giving six dots a side; the dot at (5, 5) belongs
    // to two sides.
    for (int i = 5; i < 16; i += 2) {
        c.set(x + i, 5, pal::slate);
        c.set(x + i, 14, pal::slate);
        c.set(x + 5, i, pal::slate);
        c.set(x + 14, i, pal::slate);
    }
}

// The light and dark edges overwrite the first and last rows of the fill, so the square stays
// within size.
static void miniSquare(Canvas& c, int x, int y, int size, Rgb col)
{
    fillRect(c, x, y, size, size, col);
    fillRect(c, x, y, size, 1, lighten(col, 0.45));
    fillRect(c, x, y + size - 1, size, 1, darken(col, 0.35));
}

// Long jump: an arc that clears the middle square and lands two on.
static void longJumpIcon(Canvas& c)
{
    miniSquare(c, 2, 14, 4, pal::wheel[1]);
    miniSquare(c, 8, 14, 4, pal::wheel[3]);
    miniSquare(c, 14, 14, 4, pal::wheel[5]);
    double px = 4, py = 12;
    for (int i = 1; i <= 12; ++i) {
        double t = i / 12.0;
        // The arc starts at (4, 12), peaks at y = 5 when t is 0.5, and ends at (15, 12). The 28 is
        // four times the rise of 7.
        double x = 4 + 11 * t, y = 12 - 28 * t * (1 - t);
        thickLine(c, px, py, x, y, 1.7, pal::white);
        px = x;
        py = y;
    }
    fillPolygon(c, {{12.6, 9.6}, {18.4, 9.6}, {15.5, 13.6}}, pal::white);
}

// Colour shift: the wheel with an arrow turning it.
static void colourShiftIcon(Canvas& c)
{
    paintShape(c, 3, 3, 16, 16, discShape(10, 10, 5.2), [](double x, double y) {
        // With x first and y flipped, the angle runs clockwise from the top, from -180 to 180.
        double a = std::atan2(x - 10, 10 - y) * 180 / pi;
        // Adding 30 centres each sector on a multiple of 60 degrees. At -20 this gives 340 + 30 =
        // 370, then 6, and the remainder brings it back to colour 0.
        return pal::wheel[int((a < 0 ? a + 360 : a) + 30) / 60 % 6];
    });
    // Outlined before the arrow is added, so a dark rim parts the wheel from the white line round
    // it.
    outline(c, pal::ink);
    // Fourteen steps of 17 degrees sweep from -20 to 218, leaving a gap in the circle; the head
    // sits at the -20 end.
    for (int i = 0; i < 14; ++i) {
        double a0 = (-20 + 17 * i) * pi / 180, a1 = (-20 + 17 * (i + 1)) * pi / 180;
        thickLine(c, 10 + 8 * std::sin(a0), 10 - 8 * std::cos(a0), 10 + 8 * std::sin(a1),
                  10 - 8 * std::cos(a1), 1.5, pal::white);
    }
    fillPolygon(c, {{6.5, 1.2}, {11.5, 2.2}, {7.2, 5.6}}, pal::white);
}

// Stop clock: a stopwatch with a red pause badge.
static void stopClockIcon(Canvas& c)
{
    fillRect(c, 8, 1, 4, 2, pal::paperEdge);
    fillDisc(c, 10, 11, 7, pal::ink);
    fillDisc(c, 10, 11, 5.8, pal::white);
    thickLine(c, 10, 11, 10, 6.5, 1.3, pal::ink);
    thickLine(c, 10, 11, 13.5, 11, 1.3, pal::ink);
    // Painted after the clock so that the badge and its dark rim cover the lower right of the
    // face.
    fillDisc(c, 15.2, 15.2, 4.2, pal::ink);
    fillDisc(c, 15.2, 15.2, 3.3, pal::alarm);
    fillRect(c, 13, 13, 1, 5, pal::white);
    fillRect(c, 16, 13, 1, 5, pal::white);
}

// Random walk: a die thrown, with its trail.
static void randomWalkIcon(Canvas& c)
{
    fillRoundRect(c, 5, 3, 13, 13, 3, pal::ink);
    fillRoundRect(c, 6, 4, 11, 11, 2.5, pal::white);
    fillRect(c, 6, 13, 11, 1, pal::paperEdge);
    const int pips[5][2] = {{7, 5}, {14, 5}, {10, 8}, {7, 11}, {14, 11}};
    for (const auto& p : pips)
        fillRect(c, p[0], p[1], 2, 2, pal::ink);
    thickLine(c, 1.5, 15.5, 4, 13, 1.2, pal::snow);
    thickLine(c, 2, 18.5, 6, 16.5, 1.2, pal::snow);
}

// Greyout: the grid draining of its colour.
static void greyoutIcon(Canvas& c)
{
    const int colours[3] = {0, 1, 5};
    int coloured = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Exactly three cells have i + j below 2, matching the three entries of colours; a
            // wider test would read past the array. The greys darken from 0.86 to 0.62 towards the
            // lower right.
            Rgb col = i + j < 2 ? pal::wheel[colours[coloured++]]
                                : shade(pal::grey, 1.1 - 0.12 * (i + j));
            miniSquare(c, 3 + 5 * i, 3 + 5 * j, 4, col);
        }
}

// Paint: a brush and a splash of the leading colour and its neighbours.
static void paintIcon(Canvas& c)
{
    // Handle, ferrule and bristles each begin where the last part ended, and the later, wider
    // stroke covers the joint.
    thickLine(c, 17, 2.5, 11.5, 8, 2.4, {168, 108, 62});
    thickLine(c, 11.5, 8, 9, 10.5, 3.2, {200, 204, 216});
    thickLine(c, 9, 10.5, 6, 13.5, 3.6, pal::wheel[0]);
    fillDisc(c, 5, 15.5, 2.8, pal::wheel[0]);
    fillDisc(c, 10, 16.5, 1.7, pal::wheel[1]);
    fillDisc(c, 2.6, 11.2, 1.5, pal::wheel[5]);
}

using IconArt = void (*)(Canvas&);
// The position here decides the tile on the strip and must agree with the order of the cards
// below.
static const IconArt iconArt[6] = {longJumpIcon, colourShiftIcon, stopClockIcon,
                                   randomWalkIcon, greyoutIcon, paintIcon};

Canvas drawItemIcons()
{
    Canvas c = Canvas::transparent(140, 20);
    for (int k = 0; k < 6; ++k) {
        itemTile(c, 20 * k);
        // The art needs a canvas of its own because outline works round what is drawn on clear
        // ground; on the strip the tile would already fill it.
        Canvas art = Canvas::transparent(20, 20);
        iconArt[k](art);
        outline(art, pal::ink);
        blit(c, art, 20 * k, 0);
    }
    emptyTile(c, 120);
    return c;
}

struct ItemCard {
    const char* name;
    const char* text;
};
static const ItemCard cards[6] = {
    {"Long Jump", "Five jumps of two squares, one each time you press its button."},
    {"Colour Shift", "Every square of the grid moves two colours on round the wheel."},
    {"Stop Clock", "The clock stands still for five seconds."},
    {"Random Walk", "Carries you 15 to 19 squares off in a random direction."},
    {"Greyout", "Five grey seconds: the clock stops and no landing counts."},
    {"Paint", "The eight squares round you take the leading colours."},
};

Canvas drawItemTexts()
{
    Canvas c(154, 228, pal::paper);
    for (int k = 0; k < 6; ++k) {
        int y = 38 * k;
        raisedBox(c, 0, y, 154, 38, pal::paper);
        // Drawn twice, one pixel apart, to make the name bold.
        drawText(c, 10, 5, y + 1, cards[k].name, pal::slate);
        drawText(c, 10, 6, y + 1, cards[k].name, pal::slate);
        // Lines start at y + 14 and y + 24. A third would start at 34 of the card's 38 rows and be
        // painted over by the next card.
        drawWrapped(c, 8, 5, y + 14, 146, 10, cards[k].text, pal::ink);
    }
    return c;
}
