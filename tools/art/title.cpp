// title.cpp -- the title picture: the name over a tilted field of squares,
// the three menu entries beside the selector places, and the hint strip.
#include <cmath>
#include <string>

#include "palette.h"
#include "pictures.h"
#include "text.h"
#include "widgets.h"

// A fixed shuffle of colours for the field of squares, the same every run.
static int fieldColour(int i, int j)
{
    unsigned h = unsigned(i) * 73856093u ^ unsigned(j) * 19349663u;
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    return int((h ^ (h >> 15)) % 6u);
}

// The squares of play, tilted by a few degrees and fading into the night.
static void tiltedField(Canvas& c)
{
    const double tilt = 0.22, s = std::sin(tilt), co = std::cos(tilt);
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 320; ++x) {
            double u = (x - 160) * co + (y - 40) * s + 1000, v = -(x - 160) * s + (y - 40) * co + 1000;
            double fu = std::fmod(u, 18.0), fv = std::fmod(v, 18.0);
            if (fu < 2 || fv < 2)
                continue;
            Rgb col = pal::wheel[fieldColour(int(u / 18), int(v / 18))];
            if (fu < 4 || fv < 4)
                col = lighten(col, 0.3);
            else if (fu > 16 || fv > 16)
                col = darken(col, 0.3);
            double fade = 0.55 + 0.45 * y / 112.0;
            c.set(x, y, mix(col, c.at(x, y), fade));
        }
}

// "Colour Tilt", each letter in the next colour of the wheel, outlined in ink.
static void drawName(Canvas& c, int y)
{
    const std::string name = "Colour Tilt";
    const int pt = 36;
    int x = 160 - textWidth(pt, name) / 2, colour = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        std::string ch(1, name[i]);
        int left = x + textWidth(pt, name.substr(0, i));
        if (ch != " ") {
            for (int d = 0; d < 9; ++d)
                drawText(c, pt, left + d % 3 - 1, y + d / 3 - 1, ch, pal::ink);
            drawText(c, pt, left + 2, y + 3, ch, pal::ink);
            drawText(c, pt, left, y, ch, pal::wheel[colour++ % 6]);
        }
    }
}

// A round place for the difficulty marker, which the game drops into it.
static void radioPlace(Canvas& c, int x, int y, const std::string& label)
{
    fillDisc(c, x + 8, y + 8, 7.5, pal::ink);
    fillDisc(c, x + 8, y + 8, 6.5, darken(pal::night, 0.3));
    fillRing(c, x + 8, y + 8, 6.5, 7.5, lighten(pal::slate, 0.3));
    drawText(c, 10, x + 20, y + 2, label, pal::snow);
}

Canvas drawTitle()
{
    Canvas c(320, 240, pal::night);
    darkBackdrop(c);
    tiltedField(c);
    drawName(c, 26);
    drawCentredText(c, 9, 160, 80, "tip the wheel your way", pal::gold);
    fillRoundRect(c, 26, 114, 272, 98, 8, pal::ink);
    fillRoundRect(c, 27, 115, 270, 96, 7, mix(pal::dusk, pal::slate, 0.35));
    fillRoundRect(c, 29, 117, 266, 92, 6, pal::dusk);
    drawShadowText(c, 12, 134, 125, "Start game", pal::snow, pal::ink);
    drawShadowText(c, 10, 52, 160, "Difficulty", pal::gold, pal::ink);
    radioPlace(c, 112, 160, "Normal");
    radioPlace(c, 208, 160, "Hard");
    drawShadowText(c, 12, 134, 189, "How to play", pal::snow, pal::ink);
    fillRect(c, 0, 218, 320, 1, pal::ink);
    vGradient(c, 0, 219, 320, 21, pal::paper, darken(pal::paper, 0.08));
    int x = 206;
    x += drawButtonChip(c, x, 222, "X") + 3;
    drawText(c, 8, x, 224, "choose", pal::ink);
    x += textWidth(8, "choose") + 6;
    x += drawButtonChip(c, x, 222, "SELECT") + 3;
    drawText(c, 8, x, 224, "quit", pal::ink);
    return c;
}
