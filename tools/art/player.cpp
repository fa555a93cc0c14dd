// player.cpp -- the walking player: sixteen 16 x 32 frames, four each facing
// left, right, up and down. Each frame is laid out in flat materials first;
// shading and the outline are added afterwards by rule, so that the light
// falls from the top left in every frame, the mirrored ones included.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "palette.h"
#include "pictures.h"

// One frame as a grid of material letters; '.' is see-through.
struct Layout {
    char m[32][16];
};

static void clearLayout(Layout& f)
{
    for (auto& row : f.m)
        for (char& ch : row)
            ch = '.';
}

static void put(Layout& f, int x, int y, char ch)
{
    if (x >= 0 && x < 16 && y >= 0 && y < 32)
        f.m[y][x] = ch;
}

static void putRows(Layout& f, int x, int y, const std::vector<std::string>& rows)
{
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i)
            if (rows[j][i] != '.')
                put(f, x + int(i), y + int(j), rows[j][i]);
}

// Heads, ten wide: face, back of the head, and the profile looking left.
static const std::vector<std::string> headFront = {
    ".HHHHHHHH.", "HHHHHHHHHH", "HHHHHHHHHH", "HHSHHHSHHH", "HSSSSSSSSH",
    "HSESSSSESH", "SSESSSSESS", "SRSSSSSSRS", ".SSSMMSSS.", "..SSSSSS..",
};
static const std::vector<std::string> headBack = {
    ".HHHHHHHH.", "HHHHHHHHHH", "HHHHHHHHHH", "HHHHHHHHHH", "HHHHHHHHHH",
    "HHHHHHHHHH", "SHHHHHHHHS", "SHHHHHHHHS", ".HHHHHHHH.", "..SSSSSS..",
};
static const std::vector<std::string> headSide = {
    "..HHHHHHH.", ".HHHHHHHHH", "HHHHHHHHHH", "HSSHHHHHHH", "SSSSSHHHHH",
    "SESSSSSHHH", "SESSSSSSHH", "SSSSSSSSHH", ".SMSSSSSH.", "..SSSSS...",
};
// Bodies, ten wide: scarf, tunic, belt and the top of the trousers.
static const std::vector<std::string> bodyFront = {
    "..RRRRRR..", ".CRRRRRRC.", ".CCCRRCCC.", ".CCCCRCCC.",
    ".CCCCCCCC.", ".BBBBBBBB.", ".PPPPPPPP.", ".PPPPPPPP.",
};
static const std::vector<std::string> bodyBack = {
    "..RRRRRR..", ".CCCCCCCC.", ".CCCCCCCC.", ".CCCCCCCC.",
    ".CCCCCCCC.", ".BBBBBBBB.", ".PPPPPPPP.", ".PPPPPPPP.",
};
static const std::vector<std::string> bodySide = {
    "...RRRR...", "..CCCCCC..", "..CCCCCC..", "..CCCCCC..",
    "..CCCCCC..", "..BBBBBB..", "..PPPPPP..", "..PPPPPP..",
};

// Where the parts of one frame sit; all numbers are pixels in the frame.
struct Pose {
    int bob;          // the head and body lift by this much (negative is up)
    int nearFoot[2];  // foot column and bottom row of the near (or left) leg
    int farFoot[2];   // the same for the far (or right) leg
    int armSwing;     // side view: hand column shift; front view: hand row shift
    int scarf;        // side view: the scarf tail's flutter, 0 or 1
};

// A trouser leg from the hip down to a boot two rows high.
static void leg(Layout& f, int hipX, int hipY, int footX, int footY, char cloth, char boot,
                int toe)
{
    int rows = footY - 2 - hipY;
    for (int y = hipY; y <= footY - 2; ++y) {
        int x = hipX + (rows > 0 ? (footX - hipX) * (y - hipY) / rows : 0);
        for (int i = 0; i < 3; ++i)
            put(f, x + i, y, cloth);
    }
    for (int y = footY - 1; y <= footY; ++y)
        for (int i = std::min(0, toe); i < 3 + std::max(0, toe); ++i)
            put(f, footX + i, y, boot);
}

static const int headTop = 5, bodyTop = 15, hipRow = 23;

static void sideFrame(Layout& f, const Pose& p)
{
    leg(f, 6, hipRow, p.farFoot[0], p.farFoot[1], 'p', 'k', -1);
    putRows(f, 3, bodyTop + p.bob, bodySide);
    leg(f, 6, hipRow + p.bob + 1, p.nearFoot[0], p.nearFoot[1], 'P', 'K', -1);
    putRows(f, 3, headTop + p.bob, headSide);
    put(f, 2, headTop + p.bob + 6, 'S');  // the nose
    // The scarf's tail streams out behind.
    put(f, 10, bodyTop + p.bob + 1 - p.scarf, 'R');
    put(f, 11, bodyTop + p.bob + 1 + p.scarf, 'R');
    // The near arm swings against the near leg: sleeve, then the hand.
    for (int j = 0; j < 5; ++j) {
        int x = 6 + p.armSwing * j / 4;
        char ch = j < 4 ? 'A' : 'S';
        put(f, x, bodyTop + p.bob + 1 + j, ch);
        put(f, x + 1, bodyTop + p.bob + 1 + j, ch);
    }
}

static void uprightFrame(Layout& f, const Pose& p, bool facingUs)
{
    leg(f, 5, hipRow + p.bob, p.nearFoot[0], p.nearFoot[1], 'P', 'K', 0);
    leg(f, 8, hipRow + p.bob, p.farFoot[0], p.farFoot[1], 'P', 'K', 0);
    putRows(f, 3, bodyTop + p.bob, facingUs ? bodyFront : bodyBack);
    putRows(f, 3, headTop + p.bob, facingUs ? headFront : headBack);
    for (int side = 0; side < 2; ++side) {
        int x = side == 0 ? 3 : 12;
        int swing = side == 0 ? p.armSwing : -p.armSwing;
        for (int j = 1; j <= 4 + swing; ++j)
            put(f, x, bodyTop + p.bob + j, 'A');
        put(f, x, bodyTop + p.bob + 5 + swing, 'S');
    }
}

// Walking cycle: frame 0 is the standing pose the player rests in, and the
// game runs 1, 2, 3, 0 for every square crossed.
static const Pose sidePoses[4] = {
    {0, {6, 30}, {6, 30}, 0, 0},
    {0, {3, 30}, {9, 30}, 3, 1},
    {-1, {6, 30}, {8, 28}, 0, 0},
    {0, {9, 30}, {3, 30}, -3, 1},
};
static const Pose uprightPoses[4] = {
    {0, {5, 30}, {8, 30}, 0, 0},
    {-1, {5, 28}, {8, 30}, -1, 0},
    {0, {5, 30}, {8, 30}, 0, 0},
    {-1, {5, 30}, {8, 28}, 1, 0},
};

static void mirror(Layout& f)
{
    for (auto& row : f.m)
        for (int x = 0; x < 8; ++x)
            std::swap(row[x], row[15 - x]);
}

struct Material {
    Rgb base, dark, light;
};

static const std::map<char, Material>& materials()
{
    static const std::map<char, Material> table = {
        {'H', {{124, 72, 40}, {86, 48, 26}, {168, 108, 62}}},
        {'S', {{252, 208, 170}, {226, 166, 130}, {255, 232, 208}}},
        {'E', {{34, 28, 44}, {34, 28, 44}, {34, 28, 44}}},
        {'M', {{196, 92, 84}, {196, 92, 84}, {196, 92, 84}}},
        {'R', {{222, 50, 48}, {160, 30, 36}, {250, 112, 100}}},
        {'C', {{242, 244, 252}, {188, 194, 220}, {255, 255, 255}}},
        {'A', {{222, 228, 244}, {172, 178, 206}, {240, 242, 252}}},
        {'B', {{136, 88, 44}, {98, 62, 30}, {136, 88, 44}}},
        {'P', {{64, 84, 156}, {42, 54, 108}, {96, 118, 190}}},
        {'p', {{46, 60, 116}, {34, 44, 88}, {46, 60, 116}}},
        {'K', {{104, 62, 36}, {70, 40, 22}, {140, 90, 54}}},
        {'k', {{78, 46, 28}, {60, 34, 20}, {78, 46, 28}}},
    };
    return table;
}

// Eyes and mouth are painted on the skin and do not make an edge of it.
static char surface(char ch)
{
    return ch == 'E' || ch == 'M' ? 'S' : ch;
}

static char materialAt(const Layout& f, int x, int y)
{
    return x < 0 || x > 15 || y < 0 || y > 31 ? '.' : surface(f.m[y][x]);
}

static Rgb litColour(const Layout& f, int x, int y)
{
    const Material& mat = materials().at(f.m[y][x]);
    char here = surface(f.m[y][x]);
    if (here != f.m[y][x])
        return mat.base;
    if (materialAt(f, x + 1, y) != here || materialAt(f, x, y + 1) != here)
        return mat.dark;
    if (materialAt(f, x - 1, y) == '.' && materialAt(f, x, y - 1) == '.')
        return mat.light;
    if (materialAt(f, x, y - 1) != here && materialAt(f, x - 1, y) != here)
        return mat.light;
    return mat.base;
}

static void paintFrame(Canvas& sheet, const Layout& f, int frame)
{
    Canvas c = Canvas::transparent(16, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            if (f.m[y][x] != '.')
                c.set(x, y, litColour(f, x, y));
    outline(c, pal::ink);
    blit(sheet, c, 16 * frame, 0);
}

Canvas drawPlayerSheet()
{
    Canvas sheet = Canvas::transparent(256, 32);
    for (int step = 0; step < 4; ++step) {
        Layout f;
        clearLayout(f);
        sideFrame(f, sidePoses[step]);
        paintFrame(sheet, f, step);  // facing left
        mirror(f);
        paintFrame(sheet, f, 4 + step);  // facing right
        clearLayout(f);
        uprightFrame(f, uprightPoses[step], false);
        paintFrame(sheet, f, 8 + step);  // facing up, away from us
        clearLayout(f);
        uprightFrame(f, uprightPoses[step], true);
        paintFrame(sheet, f, 12 + step);  // facing down, toward us
    }
    return sheet;
}
