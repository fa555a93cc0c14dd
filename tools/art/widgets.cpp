// widgets.cpp -- backdrops, cards, banners and the button and key pictures.
#include "widgets.h"

#include <algorithm>

#include "palette.h"
#include "text.h"

void darkBackdrop(Canvas& c)
{
    vGradient(c, 0, 0, c.w, c.h, pal::night, mix(pal::night, pal::dusk, 0.7));
    for (int ty = 0; ty < c.h; ty += 16)
        for (int tx = 0; tx < c.w; tx += 16) {
            // The tile's top-left pixel lies on neither of its dark edges, so both lines take
            // their shade from the plain gradient, which has to be painted first.
            fillRect(c, tx, ty + 15, 16, 1, darken(c.at(tx, ty), 0.3));
            fillRect(c, tx + 15, ty, 1, 16, darken(c.at(tx, ty), 0.3));
        }
}

void paperCard(Canvas& c, int x, int y, int w, int h)
{
    // Sampled at the card's centre before the card covers it, so the shadow is a darker shade of
    // whatever was there.
    fillRect(c, x + 2, y + 2, w, h, darken(c.at(x + w / 2, y + h / 2), 0.45));
    raisedBox(c, x, y, w, h, pal::paper);
    // The frame lies one pixel outside w x h, leaving one pixel of shadow showing at the right and
    // bottom.
    frameRect(c, x - 1, y - 1, w + 2, h + 2, pal::ink);
}

void banner(Canvas& c, int y, int h)
{
    vGradient(c, 0, y, c.w, h, mix(pal::dusk, pal::slate, 0.5), pal::night);
    fillRect(c, 0, y + h - 2, c.w, 1, pal::gold);
    fillRect(c, 0, y + h - 1, c.w, 1, pal::goldDark);
}

int drawButtonChip(Canvas& c, int x, int y, const std::string& label)
{
    // A label 5 pixels wide gives 13, raised to 15 for a full circle; one 20 wide gives a 28-pixel
    // pill. Callers add the returned width to place what follows.
    int w = std::max(15, textWidth(7, label) + 8);
    fillRoundRect(c, x, y, w, 15, 7.5, pal::ink);
    paintShape(c, x, y, x + w - 1, y + 14, roundRectShape(x + 1, y + 1, w - 2, 13, 6.5),
               [y](double, double py) { return mix(pal::slate, pal::dusk, (py - y) / 15.0); });
    fillRect(c, x + 4, y + 2, w - 8, 1, lighten(pal::slate, 0.4));
    drawCentredText(c, 7, x + w / 2, y + 3, label, pal::snow);
    return w;
}

int drawKeyCap(Canvas& c, int x, int y, const std::string& legend, int minWidth)
{
    int w = std::max(minWidth, textWidth(7, legend) + 7);
    fillRoundRect(c, x, y, w, 15, 2.5, pal::ink);
    fillRoundRect(c, x + 1, y + 1, w - 2, 13, 2, darken(pal::paper, 0.25));
    // Two rows shorter than the darker body, which shows below as the key's front edge.
    fillRoundRect(c, x + 1, y + 1, w - 2, 11, 2, pal::white);
    drawCentredText(c, 7, x + w / 2, y + 2, legend, pal::ink);
    return w;
}

void drawMiniSquare(Canvas& c, int x, int y, int size, int colour)
{
    // Any negative colour means grey; others index the wheel directly.
    Rgb base = colour < 0 ? pal::grey : pal::wheel[colour];
    fillRect(c, x, y, size, size, base);
    fillRect(c, x, y, size, 1, lighten(base, 0.5));
    fillRect(c, x, y, 1, size, lighten(base, 0.5));
    // Drawn after the light edges, so the dark ones take the shared top-right and bottom-left
    // corners.
    fillRect(c, x, y + size - 1, size, 1, darken(base, 0.42));
    fillRect(c, x + size - 1, y, 1, size, darken(base, 0.42));
}
