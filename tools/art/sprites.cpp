// sprites.cpp -- the small pictures: grid squares, wheel marker, cross,
// in-use frame, combo bubble, meter bar and the two title-menu markers.
#include <cmath>
#include <string>
#include <vector>

#include "palette.h"
#include "text.h"
#include "pictures.h"

// A 16 x 16 tile lit from the top left, two pixels of bevel on each side.
static void squareTile(Canvas& c, int x, Rgb base)
{
    // Later fills overwrite earlier ones: the face goes first, then the inner bevel, then the rim.
    // Within each ring the dark edges follow the light ones, so the top right and bottom left
    // corners, which both share, end up dark. Another order would change those corners.
    fillRect(c, x, 0, 16, 16, base);
    fillRect(c, x + 1, 1, 14, 1, lighten(base, 0.22));
    fillRect(c, x + 1, 1, 1, 14, lighten(base, 0.22));
    fillRect(c, x + 1, 14, 14, 1, darken(base, 0.18));
    fillRect(c, x + 14, 1, 1, 14, darken(base, 0.18));
    fillRect(c, x, 0, 16, 1, lighten(base, 0.5));
    fillRect(c, x, 0, 1, 16, lighten(base, 0.5));
    fillRect(c, x, 15, 16, 1, darken(base, 0.42));
    fillRect(c, x + 15, 0, 1, 16, darken(base, 0.42));
}

Canvas drawSquares()
{
    // Seven tiles of 16 pixels make 112: the wheel colours in index order, then grey at x 96,
    // which gets no mark.
    Canvas c(112, 16, pal::grey);
    for (int k = 0; k < 6; ++k) {
        squareTile(c, 16 * k, pal::wheel[k]);
        engraveMark(c, 16 * k + 5, 5, k, pal::wheel[k]);
    }
    squareTile(c, 96, pal::grey);
    return c;
}

// A white six-pointed flake on a dark disc, so it shows over every colour.
Canvas drawSnowflake()
{
    static const std::vector<std::string> flake = {
        "....w....", ".w..w..w.", "..w.w.w..", "...www...", "wwwwgwwww",
        "...www...", "..w.w.w..", ".w..w..w.", "....w....",
    };
    Canvas c = Canvas::transparent(9, 9);
    stamp(c, 0, 0, flake, {{'w', pal::white}, {'g', pal::gold}});
    outline(c, pal::ink);
    // The corners are cleared after the outline, so that no ink stays there and the dark ground
    // looks round.
    c.erase(0, 0);
    c.erase(8, 0);
    c.erase(0, 8);
    c.erase(8, 8);
    return c;
}

Canvas drawCross()
{
    Canvas c = Canvas::transparent(27, 27);
    // Both strokes cross at (13, 13), the middle pixel of 27. The thin highlights must come after
    // the red they lie on, and the outline last, around the finished cross.
    thickLine(c, 5, 5, 21, 21, 5.0, pal::alarm);
    thickLine(c, 21, 5, 5, 21, 5.0, pal::alarm);
    thickLine(c, 5, 4.2, 20.4, 19.6, 1.3, lighten(pal::alarm, 0.45));
    thickLine(c, 20.6, 4.2, 5.2, 19.6, 1.3, lighten(pal::alarm, 0.45));
    outline(c, pal::ink);
    return c;
}

Canvas drawInUse()
{
    Canvas c = Canvas::transparent(20, 20);
    // Cutting a 16 x 16 hole out of 20 x 20 leaves a two-pixel gold ring. The pale ring below has
    // the same hole but starts one pixel in, so gold survives only on the outside. The middle
    // stays clear for the icon.
    Shape frame = [](double x, double y) {
        return roundRectShape(0, 0, 20, 20, 3.5)(x, y) && !roundRectShape(2, 2, 16, 16, 2)(x, y);
    };
    fillShape(c, 0, 0, 19, 19, frame, pal::gold);
    Shape inner = [](double x, double y) {
        return roundRectShape(1, 1, 18, 18, 3)(x, y) && !roundRectShape(2, 2, 16, 16, 2)(x, y);
    };
    fillShape(c, 0, 0, 19, 19, inner, {255, 250, 210});
    // Sparkles at two corners so the flash reads even over a bright icon.
    for (int d = 0; d < 3; ++d) {
        c.set(3 + d, 3, pal::white);
        c.set(3, 3 + d, pal::white);
        c.set(16 - d, 16, pal::white);
        c.set(16, 16 - d, pal::white);
    }
    return c;
}

// Call openLettering first, as the word is measured and drawn with its font.
Canvas drawCombo()
{
    Canvas c = Canvas::transparent(48, 32);
    fillRoundRect(c, 0, 0, 48, 32, 7, pal::ink);
    Shape body = roundRectShape(1, 1, 46, 30, 6);
    // The cap is palest at the top and reaches plain gold at y 12; at y 3 the mix is 0.75. The
    // dark rule drawn next covers the seam where paper begins.
    paintShape(c, 0, 0, 47, 31, body, [](double, double y) {
        return y < 12 ? mix(pal::gold, lighten(pal::gold, 0.5), (12 - y) / 12.0) : pal::paper;
    });
    fillRect(c, 3, 12, 42, 1, pal::goldDark);
    drawCrispText(c, 8, 24 - textWidth(8, "COMBO!") / 2, 1, "COMBO!", darken(pal::alarm, 0.25));
    return c;
}

Canvas drawMeter()
{
    // The 58 rows fill the trough from y 98 to y 155 inclusive. The top two rows are lightened by
    // 0.7 and 0.4 as a bright cap, and the side columns are then shaded from that row's own
    // colour.
    Canvas c(3, 58, pal::gold);
    for (int y = 0; y < 58; ++y) {
        Rgb body = y < 2 ? lighten(pal::gold, 0.7 - 0.3 * y) : pal::gold;
        c.set(0, y, lighten(body, 0.35));
        c.set(1, y, body);
        c.set(2, y, darken(body, 0.25));
    }
    return c;
}

Canvas drawSelector()
{
    Canvas c = Canvas::transparent(16, 23);
    // The last point, (4, 11.5), notches the back of the arrow.
    std::vector<std::pair<double, double>> arrow = {{1.5, 2}, {14.5, 11.5}, {1.5, 21}, {4, 11.5}};
    Shape s = polygonShape(arrow);
    paintShape(c, 0, 0, 15, 22, s, [](double x, double y) {
        // Inside the arrow t runs from 0 at the top left point to 1 at the bottom left; the tip
        // gets 0.5 + 0.325 = 0.825.
        double t = (y - 2) / 19.0 + (x - 1.5) / 40.0;
        return mix(lighten(pal::gold, 0.55), pal::goldDark, t);
    });
    outline(c, pal::ink);
    return c;
}

Canvas drawDifficultyMarker()
{
    Canvas c = Canvas::transparent(16, 16);
    paintShape(c, 0, 0, 15, 15, discShape(8, 8, 5.2), [](double x, double y) {
        // The hub gives t = 0.5; moving up and left lowers it towards the light gold, down and
        // right raises it towards the dark.
        double t = ((x - 8) + (y - 8)) / 14.0 + 0.5;
        return mix(lighten(pal::gold, 0.5), pal::goldDark, t);
    });
    fillDisc(c, 6.3, 6.3, 1.4, pal::white);
    outline(c, pal::ink);
    return c;
}
