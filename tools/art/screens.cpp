// screens.cpp -- the full-screen pictures around play: the level start (also
// the pause backdrop), level complete, game over and the studio splash.
#include <cmath>
#include <string>
#include <vector>

#include "palette.h"
#include "pictures.h"
#include "text.h"
#include "widgets.h"

// Where the game drops the six bonus icons on the level-start wheel.
static const int bonusPlaces[6][2] = {{150, 87}, {192, 105}, {192, 162},
                                      {150, 181}, {110, 162}, {109, 105}};

// A light strip along the bottom of the screen for black hints.
static void hintStrip(Canvas& c, int y)
{
    fillRect(c, 0, y, c.w, 1, pal::ink);
    vGradient(c, 0, y + 1, c.w, c.h - y - 1, pal::paper, darken(pal::paper, 0.08));
    fillRect(c, 0, y + 1, c.w, 1, pal::white);
}

static void drawStar(Canvas& c, double cx, double cy, double r, Rgb col)
{
    const double pi = 3.14159265358979323846;
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < 10; ++k) {
        double a = k * pi / 5, rr = k % 2 ? r * 0.45 : r;
        pts.push_back({cx + rr * std::sin(a), cy - rr * std::cos(a)});
    }
    fillPolygon(c, pts, col);
}

// Level intro and pause: white lines at the top, the bonus wheel in the
// middle, a light strip for the quit hint, and the top right kept plain for
// the item panel.
Canvas drawLevelStart()
{
    Canvas c(320, 240, pal::night);
    darkBackdrop(c);
    fillRect(c, 16, 70, 288, 1, pal::goldDark);
    const double cx = 160.5, cy = 143.7;
    fillDisc(c, cx + 2, cy + 2, 70, darken(pal::night, 0.4));
    drawColourWheel(c, cx, cy, 67, 0.33);
    for (const auto& p : bonusPlaces)
        drawIconSocket(c, p[0] - 1, p[1] - 1);
    fillDisc(c, cx, cy, 10, pal::ink);
    fillDisc(c, cx, cy, 8.8, pal::dusk);
    drawStar(c, cx, cy, 7, pal::gold);
    hintStrip(c, 214);
    for (int k = 0; k < 6; ++k) {
        drawMiniSquare(c, 6 + 11 * k, 222, 9, k);
        drawMiniSquare(c, 250 + 11 * k, 222, 9, k);
    }
    return c;
}

// A labelled slot place on the level-complete screen.
static void slotPlace(Canvas& c, int x, int y, const std::string& button, const std::string& key,
                      int labelX, int labelY)
{
    drawIconSocket(c, x - 1, y - 1);
    int w = drawButtonChip(c, labelX, labelY, button);
    drawKeyCap(c, labelX + w + 2, labelY, key);
}

Canvas drawLevelComplete()
{
    Canvas c(320, 240, pal::paper);
    for (int ty = 0; ty < 240; ty += 16)
        for (int tx = (ty / 16) % 2 * 16; tx < 320; tx += 32)
            fillRect(c, tx, ty, 16, 16, darken(pal::paper, 0.03));
    banner(c, 0, 34);
    drawShadowText(c, 16, 160 - textWidth(16, "Level complete!") / 2, 6, "Level complete!",
                   pal::gold, pal::ink);
    paperCard(c, 84, 38, 230, 38);
    drawCentredText(c, 9, 160, 86, "Keep your bonus in a slot, or let it go.", pal::slate);
    paperCard(c, 4, 104, 158, 104);
    drawText(c, 10, 10, 108, "Bonus won", pal::slate);
    drawText(c, 8, 10, 122, "win with a colour,", darken(pal::paperEdge, 0.35));
    drawText(c, 8, 10, 132, "get its bonus", darken(pal::paperEdge, 0.35));
    drawIconSocket(c, 66, 144);
    paperCard(c, 168, 104, 146, 114);
    drawText(c, 10, 174, 108, "Put it in a slot", pal::slate);
    slotPlace(c, 217, 141, "Y", "e", 243, 144);
    slotPlace(c, 197, 162, "A", "s", 172, 186);
    slotPlace(c, 237, 162, "B", "d", 252, 186);
    int w = drawButtonChip(c, 174, 201, "SELECT");
    w += drawKeyCap(c, 176 + w, 201, "q");
    drawText(c, 8, 180 + w, 203, "no thanks", pal::ink);
    return c;
}

// Game over: a banner, a light card for the score and the name entry (its
// letters draw their own grey boxes, so a score without a place shows
// none), the player waiting on the left, and a dark foot for the white
// continue line.
Canvas drawGameOver()
{
    Canvas c(320, 240, pal::night);
    darkBackdrop(c);
    drawShadowText(c, 26, 160 - textWidth(26, "Game Over") / 2 + 1, 14, "Game Over", pal::alarm,
                   pal::ink);
    drawText(c, 26, 160 - textWidth(26, "Game Over") / 2, 13, "Game Over", pal::snow);
    paperCard(c, 96, 62, 216, 120);
    Canvas sheet = drawPlayerSheet();
    fillShape(c, 16, 166, 80, 176, [](double x, double y) {
        return (x - 48) * (x - 48) / 900 + (y - 171) * (y - 171) / 16 <= 1;
    }, darken(pal::night, 0.6));
    blitPart(c, sheet, 16 * 12, 0, 16, 32, 24, 78, 3);
    banner(c, 190, 2);
    fillRect(c, 0, 192, 320, 48, darken(pal::night, 0.25));
    return c;
}

static void hexagon(Canvas& c, double cx, double cy, double r, Rgb col)
{
    const double pi = 3.14159265358979323846;
    auto ring = [&](double rr, double dx, double dy) {
        std::vector<std::pair<double, double>> pts;
        for (int k = 0; k < 6; ++k)
            pts.push_back({cx + dx + rr * std::cos(k * pi / 3), cy + dy + rr * std::sin(k * pi / 3)});
        return pts;
    };
    fillPolygon(c, ring(r + 1.5, 0, 0), pal::ink);
    fillPolygon(c, ring(r, 0, 0), darken(col, 0.3));
    fillPolygon(c, ring(r - 2, -0.8, -0.8), lighten(col, 0.25));
    fillPolygon(c, ring(r - 3, 0, 0), col);
}

// The studio's bee, drawn small and shown at twice its size.
static void drawBee(Canvas& c, int x, int y)
{
    static const std::vector<std::string> bee = {
        "....ww.ww....", "...wwwwwww...", "....wwwww....", "..kykykyk....",
        ".kkykykykk...", ".kwykykykkk..", "..kykykyk....",
    };
    Canvas sprite = Canvas::transparent(13, 7);
    stamp(sprite, 0, 0, bee, {{'w', pal::snow}, {'k', pal::ink}, {'y', pal::gold}});
    blit(c, sprite, x, y, 2);
    for (int i = 0; i < 7; ++i)
        fillDisc(c, x + 30 + 5 * i, y + 10 + 0.6 * i * i, 0.9, pal::goldDark);
}

// Tumblebee Games, the studio behind the game: a honeycomb in the six colours.
Canvas drawStudioSplash()
{
    Canvas c(320, 240, pal::night);
    vGradient(c, 0, 0, 320, 240, pal::night, darken(pal::dusk, 0.1));
    const double pi = 3.14159265358979323846, cx = 160, cy = 88, r = 15;
    for (int k = 0; k < 6; ++k) {
        double a = (-90 + 60 * k) * pi / 180, d = r * std::sqrt(3.0) + 1;
        hexagon(c, cx + d * std::cos(a), cy + d * std::sin(a), r, pal::wheel[k]);
    }
    hexagon(c, cx, cy, r, pal::gold);
    drawStar(c, cx, cy, 6, pal::white);
    drawBee(c, 198, 40);
    drawShadowText(c, 20, 160 - textWidth(20, "Tumblebee Games") / 2, 146, "Tumblebee Games",
                   pal::snow, pal::ink);
    fillRect(c, 70, 176, 180, 1, pal::goldDark);
    drawCentredText(c, 9, 160, 184, "presents", pal::gold);
    return c;
}
