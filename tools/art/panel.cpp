// panel.cpp -- the backdrop of play: the dark floor beyond the grid's edges
// and the side panel with the item tray, the clock band, the meter trough,
// the score card and the colour wheel the marker travels over.
#include "palette.h"
#include "pictures.h"
#include "text.h"

// The floor past the grid: dark tiles of the same size as the squares.
static void drawFloor(Canvas& c)
{
    for (int ty = 0; ty < 240; ty += 16)
        for (int tx = 0; tx < 240; tx += 16) {
            Rgb face = ((tx + ty) / 16) % 2 ? pal::night : mix(pal::night, pal::dusk, 0.3);
            fillRect(c, tx, ty, 16, 16, face);
            fillRect(c, tx, ty, 16, 1, lighten(face, 0.08));
            fillRect(c, tx, ty, 1, 16, lighten(face, 0.08));
            fillRect(c, tx, ty + 15, 16, 1, darken(face, 0.35));
            fillRect(c, tx + 15, ty, 1, 16, darken(face, 0.35));
        }
}

// Three sockets in a triangle where the game puts the slot icons.
static void drawItemTray(Canvas& c)
{
    sunkenBox(c, 243, 1, 75, 51, darken(pal::dusk, 0.2));
    drawIconSocket(c, 270, 6);
    drawIconSocket(c, 250, 27);
    drawIconSocket(c, 290, 27);
}

// The clock and level land here in their own grey boxes; we only caption them.
static void drawClockBand(Canvas& c)
{
    sunkenBox(c, 243, 53, 75, 40, darken(pal::dusk, 0.2));
    drawText(c, 8, 246, 54, "time", pal::gold);
    drawText(c, 8, 281, 54, "level", pal::gold);
}

// The meter rises inside the trough from y 155 to the goal line at y 98.
static void drawMeterTrough(Canvas& c)
{
    sunkenBox(c, 243, 97, 5, 60, darken(pal::night, 0.4));
    fillRect(c, 241, 96, 9, 1, pal::gold);
    fillPolygon(c, {{240.5, 93.5}, {245.5, 96}, {240.5, 98.5}}, pal::gold);
}

static void drawScoreCard(Canvas& c)
{
    fillRect(c, 251, 98, 68, 60, darken(pal::night, 0.2));
    raisedBox(c, 250, 97, 68, 60, pal::paper);
}

static void drawWheelWell(Canvas& c)
{
    fillDisc(c, 281, 200, 39, darken(pal::night, 0.3));
    fillDisc(c, 280, 199, 38.5, mix(pal::dusk, pal::slate, 0.35));
    drawColourWheel(c, 280, 199, 34, 0.72);
}

Canvas drawPlayBackground()
{
    Canvas c(320, 240, pal::night);
    drawFloor(c);
    vGradient(c, 240, 0, 80, 240, mix(pal::dusk, pal::slate, 0.3), darken(pal::dusk, 0.15));
    fillRect(c, 240, 0, 1, 240, pal::ink);
    fillRect(c, 241, 0, 1, 240, lighten(pal::dusk, 0.25));
    drawItemTray(c);
    drawClockBand(c);
    drawMeterTrough(c);
    drawScoreCard(c);
    drawWheelWell(c);
    return c;
}
