// help.cpp -- the three pages of "How to play": the controls, the wheel and
// its weights with combos and time, and the items with scoring.
#include <cmath>
#include <string>
#include <vector>

#include "palette.h"
#include "pictures.h"
#include "text.h"
#include "widgets.h"

// Builds the three 320 x 240 help pages from fixed coordinates. Each page starts from the same
// frame of paper, banner, page count and footer, then lays its own panels into the space between.
// Paragraphs that follow one another pass on the y at which the last one ended, while cards and
// pictures stay where they are, so longer wording can run into them. Squares, player and item
// icons are cut from the sheets the game itself uses.
static const Rgb body = pal::ink;
static const Rgb heading = pal::slate;

static Canvas helpPage(const std::string& title, int page)
{
    Canvas c(320, 240, pal::paper);
    banner(c, 0, 26);
    drawShadowText(c, 13, 8, 4, title, pal::gold, pal::ink);
    std::string count = std::to_string(page) + " / 3";
    // Subtracting the measured width makes the count end at x = 312 whatever the page number.
    drawText(c, 9, 312 - textWidth(9, count), 8, count, pal::snow);
    // The footer takes rows 226 to 239, so page content has to end above row 226.
    fillRect(c, 0, 226, 320, 14, pal::dusk);
    fillRect(c, 0, 226, 320, 1, pal::goldDark);
    drawCentredText(c, 8, 160, 227, "press any button to turn the page", pal::snow);
    return c;
}

// --- Page 1: the controls ---------------------------------------------------

static void roundButton(Canvas& c, double cx, double cy, const std::string& label)
{
    fillDisc(c, cx, cy, 5.5, pal::ink);
    fillDisc(c, cx - 0.5, cy - 0.5, 4.5, mix(pal::slate, pal::snow, 0.25));
    drawCentredText(c, 6, int(cx), int(cy) - 4, label, pal::white);
}

// The body is 120 pixels wide with its left edge at x, but y is not the top: the shoulder buttons
// begin at y - 2, the body at y + 8 and the labels below it at y + 71. The shoulders are painted
// first so that the body covers their lower part.
static void drawHandheld(Canvas& c, int x, int y)
{
    fillRoundRect(c, x + 4, y - 2, 28, 16, 4, pal::ink);
    fillRoundRect(c, x + 88, y - 2, 28, 16, 4, pal::ink);
    fillRoundRect(c, x + 5, y - 1, 26, 14, 3, pal::slate);
    fillRoundRect(c, x + 89, y - 1, 26, 14, 3, pal::slate);
    drawCentredText(c, 7, x + 18, y - 1, "L", pal::snow);
    drawCentredText(c, 7, x + 102, y - 1, "R", pal::snow);
    fillRoundRect(c, x, y + 8, 120, 62, 14, pal::ink);
    paintShape(c, x, y + 8, x + 119, y + 69, roundRectShape(x + 1, y + 9, 118, 60, 13),
               [y](double, double py) {
                   // Measured from y, not from the body's top, so the blend runs from about 0.1 at
                   // the upper edge to nearly 1 at the lower.
                   return mix(lighten(pal::slate, 0.35), darken(pal::slate, 0.2), (py - y) / 70);
               });
    sunkenBox(c, x + 32, y + 12, 56, 42, pal::night);
    // Squares 9 wide at steps of 10 leave a one-pixel gap. The colour formula gives 0 2 4 0 2 in
    // the first row and 5 1 3 5 1 in the second, so no two touching sides share a colour.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i)
            drawMiniSquare(c, x + 35 + 10 * i, y + 15 + 12 * j, 9, (i * 2 + j * 5) % 6);
    fillDisc(c, x + 16, y + 36, 9, pal::ink);
    fillDisc(c, x + 16, y + 36, 7.5, darken(pal::slate, 0.4));
    fillDisc(c, x + 15, y + 35, 4.5, lighten(pal::slate, 0.2));
    roundButton(c, x + 104, y + 24, "Y");
    roundButton(c, x + 94, y + 35, "A");
    roundButton(c, x + 114, y + 35, "B");
    roundButton(c, x + 104, y + 46, "X");
    fillRoundRect(c, x + 38, y + 58, 18, 6, 3, pal::ink);
    fillRoundRect(c, x + 64, y + 58, 18, 6, 3, pal::ink);
    drawCentredText(c, 7, x + 40, y + 71, "SELECT", heading);
    drawCentredText(c, 7, x + 80, y + 71, "START", heading);
}

struct ControlRow {
    std::vector<std::string> buttons, keys;
    const char* what;
};

// A small filled triangle pointing left (0), right (1), up (2) or down (3),
// the game's own direction codes, centred on (cx, cy).
static void arrowHead(Canvas& c, double cx, double cy, int dir, double r, Rgb col)
{
    // Unit steps indexed by direction code; dir must be 0 to 3, as nothing checks it.
    const double tips[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    double tx = tips[dir][0], ty = tips[dir][1];
    // The tip lies r ahead of the centre and the base r behind it. Swapping tx and ty gives the
    // sideways direction, because one of them is zero. For dir 1 at (62, 182) with r = 4 the
    // corners are (66, 182), (58, 178) and (58, 186).
    fillPolygon(c, {{cx + tx * r, cy + ty * r}, {cx - tx * r - ty * r, cy - ty * r - tx * r},
                    {cx - tx * r + ty * r, cy - ty * r + tx * r}}, col);
}

// One key cap showing the four cursor keys.
static int drawCursorKeys(Canvas& c, int x, int y)
{
    // The blank cap is only a background. The four arrows have their centres 8.4 apart from x +
    // 6.5, so the last one ends near x + 34.5, inside a width of 38.
    int w = drawKeyCap(c, x, y, " ", 38);
    for (int dir = 0; dir < 4; ++dir)
        arrowHead(c, x + 6.5 + 8.4 * dir, y + 6.5, dir, 2.8, pal::ink);
    return w;
}

// Lays labels out from left to right and returns the x after the last one; an empty list draws
// nothing and returns x unchanged. Two labels are special: "cursor keys" becomes one cap with four
// arrows, and "+" becomes plain text, so neither can appear as an ordinary cap. The flag keys
// chooses key caps over console button chips.
static int drawChips(Canvas& c, int x, int y, const std::vector<std::string>& labels, bool keys)
{
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == "cursor keys") {
            x += drawCursorKeys(c, x, y) + 1;
            continue;
        }
        if (labels[i] == "+") {
            drawText(c, 8, x, y + 2, "+", body);
            x += 7;
            continue;
        }
        x += (keys ? drawKeyCap(c, x, y, labels[i]) : drawButtonChip(c, x, y, labels[i])) + 1;
    }
    return x;
}

// The table on the right and the handheld with its text on the left are independent columns, which
// meet at about x = 135.
Canvas drawHelpControls()
{
    Canvas c = helpPage("How to play: the controls", 1);
    static const std::vector<ControlRow> rows = {
        {{"stick"}, {"cursor keys"}, "turn to face a way"},
        {{"X"}, {"x"}, "jump one square"},
        {{"Y", "A", "B"}, {"e", "s", "d"}, "fire the item in the top, left, right slot"},
        {{"START"}, {"Return"}, "pause; press again to play on"},
        {{"SELECT"}, {"q"}, "leave the game; turn a bonus down"},
        {{"L", "+", "R"}, {"[", "+", "]"}, "held when paused: give up"},
        {{"VOL"}, {}, "music louder, softer"},
    };
    drawText(c, 7, 140, 29, "console", heading);
    drawText(c, 7, 190, 29, "keyboard", heading);
    int y = 40;
    for (const ControlRow& row : rows) {
        drawChips(c, 138, y, row.buttons, false);
        drawChips(c, 190, y, row.keys, true);
        drawWrapped(c, 8, 240, y - 1, 78, 10, row.what, body);
        fillRect(c, 138, y + 21, 178, 1, pal::paperEdge);
        // Seven rows from y = 40 put the last at 196 and its rule at 217. An eighth would start at
        // 222 and run into the footer.
        y += 26;
    }
    drawHandheld(c, 6, 36);
    int ty = drawWrapped(c, 8, 8, 122, 124, 11,
                         "Face the way you want with the stick, then jump with X.", body);
    ty = drawWrapped(c, 8, 8, ty + 4, 124, 11,
                     "Y, A and B sit like the three item slots of the panel: top, left, right.",
                     body);
    drawWrapped(c, 8, 8, ty + 4, 124, 11,
                "Paused, hold L and R together to give up the game.", body);
    return c;
}

// --- Page 2: the wheel, the weights, combos and time --------------------------

static void drawSectorLabel(Canvas& c, double cx, double cy, double r, int colour,
                            const std::string& label)
{
    const double pi = 3.14159265358979323846;
    // Sectors are 60 degrees apart, clockwise from the top, hence sine for x and minus cosine for
    // y. With centre (64, 80) and r = 28, colour 0 is labelled at (64, 52).
    double a = colour * pi / 3;
    int x = int(cx + r * std::sin(a)), y = int(cy - r * std::cos(a));
    int w = textWidth(8, label);
    drawShadowText(c, 8, x - w / 2, y - 6, label, pal::white, pal::ink);
}

// The sheet is drawn on the first call and kept; each caller receives a copy of it.
static Canvas squareSheet()
{
    static const Canvas sheet = drawSquares();
    return sheet;
}

static void square(Canvas& c, int x, int y, int colour)
{
    // The sheet is a row of 16-pixel tiles, so the colour number alone gives the source x.
    blitPart(c, squareSheet(), 16 * colour, 0, 16, 16, x, y);
}

static void hopArc(Canvas& c, double x0, double x1, double y, double height, Rgb col)
{
    double px = x0, py = y;
    for (int i = 1; i <= 10; ++i) {
        // The factor 4t(1 - t) is 0 at both ends and 1 halfway, so the arc peaks exactly height
        // above y. Ten short lines stand in for the curve.
        double t = i / 10.0, x = x0 + (x1 - x0) * t, yy = y - 4 * height * t * (1 - t);
        thickLine(c, px, py, x, yy, 1.4, col);
        px = x;
        py = yy;
    }
    fillPolygon(c, {{x1 - 3, y - 4}, {x1 + 3, y - 4}, {x1, y}}, col);
}

static void drawWeightsWheel(Canvas& c)
{
    drawColourWheel(c, 64, 80, 44, 0);
    // Indexed by colour clockwise from the one landed on: entries 1 and 5 are its neighbours, 3
    // its opposite. The figures are typed in here, not taken from the game's rules, so a change of
    // weights must be repeated by hand.
    const char* changes[6] = {"+3", "+2", "\u22128", "\u221210", "\u22128", "+2"};
    for (int k = 0; k < 6; ++k)
        drawSectorLabel(c, 64, 80, 28, k, changes[k]);
    drawCentredText(c, 7, 64, 127, "landing on red, on Normal", heading);
}

static void drawLeavingBox(Canvas& c)
{
    paperCard(c, 6, 140, 150, 82);
    drawText(c, 9, 11, 142, "The square you leave", heading);
    Canvas sheet = drawPlayerSheet();
    // Before and after: the player stands on colour 0 beside a 2, then on the 2, while the square
    // left behind has become 3, half way round the six colours. Squares go down first because the
    // player overlaps them.
    square(c, 14, 174, 0);
    square(c, 30, 174, 2);
    blitPart(c, sheet, 16 * 4, 0, 16, 32, 14, 154);
    thickLine(c, 50, 182, 60, 182, 2, body);
    arrowHead(c, 62, 182, 1, 4, body);
    square(c, 68, 174, 3);
    square(c, 84, 174, 2);
    blitPart(c, sheet, 16 * 4, 0, 16, 32, 84, 154);
    drawWrapped(c, 8, 11, 194, 142, 10, "turns to its opposite colour on the wheel.", body);
}

static void drawComboBox(Canvas& c)
{
    paperCard(c, 164, 140, 150, 82);
    drawText(c, 9, 169, 142, "Combos and time", heading);
    for (int i = 0; i < 4; ++i)
        square(c, 172 + 24 * i, 176, 1);
    // Each hop joins the centres of neighbouring squares, 180 to 204 and so on. The first carries
    // no label; the seconds stand over the third and fourth squares.
    for (int i = 0; i < 3; ++i)
        hopArc(c, 180 + 24 * i, 204 + 24 * i, 174, 8, pal::slate);
    drawText(c, 7, 222, 157, "+1s", pal::alarm);
    drawText(c, 7, 246, 157, "+2s", pal::alarm);
    drawWrapped(c, 8, 169, 194, 142, 10,
                "Land on the colour you just left, again and again, for seconds back.", body);
}

Canvas drawHelpWheel()
{
    Canvas c = helpPage("How to play: the wheel", 2);
    drawWeightsWheel(c);
    // The text column starts at 118 because the wheel reaches x = 108. All three paragraphs must
    // end above y = 140, where the two cards begin.
    int y = drawWrapped(c, 8, 118, 31, 196, 10,
                        "Each landing tips the wheel: the colour you land on and its two "
                        "neighbours gain weight, the other three lose some.",
                        body);
    y = drawWrapped(c, 8, 118, y + 3, 196, 10,
                    "The marker leans to the heavy side, and the meter shows the heaviest "
                    "colour against the goal. When one colour passes it, the level is won.",
                    body);
    drawWrapped(c, 8, 118, y + 3, 196, 10,
                "The clock runs down all the while; in its last 11 seconds the music "
                "speeds up. Hurry!",
                pal::alarm);
    drawLeavingBox(c);
    drawComboBox(c);
    return c;
}

// --- Page 3: the items, scoring and the two difficulties -----------------------

// The six items in two columns, each on its socket with a line of what it does.
static void drawItemList(Canvas& c)
{
    static const char* names[6] = {"Long Jump", "Colour Shift", "Stop Clock",
                                   "Random Walk", "Greyout", "Paint"};
    static const char* what[6] = {
        "5 jumps of two squares", "all squares two colours on", "clock stops for 5 s",
        "15 to 19 squares, any way", "grey grid: no clock, no weight",
        "recolours the 8 round you"};
    Canvas icons = drawItemIcons();
    for (int k = 0; k < 6; ++k) {
        // Fills row by row: k = 3 gives column 1, row 1, at (164, 62). The same k picks the name,
        // the line and the icon, so both lists must keep the order of the icon sheet.
        int x = 8 + 156 * (k % 2), y = 31 + 31 * (k / 2);
        drawIconSocket(c, x - 1, y - 1);
        blitPart(c, icons, 20 * k, 0, 20, 20, x, y);
        drawText(c, 9, x + 25, y - 2, names[k], heading);
        drawText(c, 8, x + 25, y + 10, what[k], body);
    }
}

Canvas drawHelpItems()
{
    Canvas c = helpPage("How to play: items and score", 3);
    drawItemList(c);
    drawWrapped(c, 8, 8, 124, 304, 10,
                "Before each level the bonus wheel shows which item each colour brings. Win "
                "with that colour and the item is yours: Y, A or B puts it in a slot, and the "
                "same button fires it in play.",
                body);
    paperCard(c, 6, 160, 150, 62);
    drawText(c, 9, 11, 162, "Score", heading);
    drawText(c, 10, 11, 178, "seconds left \u00d7 level\u00b2", body);
    drawText(c, 8, 11, 194, "for every level you win;", body);
    drawText(c, 8, 11, 205, "half as much again on Hard.", body);
    paperCard(c, 164, 160, 150, 62);
    drawText(c, 9, 169, 162, "Normal and Hard", heading);
    drawWrapped(c, 8, 169, 176, 142, 10,
                "On Hard each landing weighs less and combos pay one landing later, but "
                "the points count 1.5 times.",
                body);
    return c;
}
