// arttest.cpp -- holds the pictures in data/graphics to what the game needs
// of them, and the icons in packaging/icons (the desktop's and the browser's
// home screen's) to what an icon theme needs: makeart redraws them byte for byte, and SDL_image, as the game
// uses it, finds the right sizes, no alpha, a clean colour key, six square
// colours that stay apart on the 16-bit screen, wheels that point the way
// the marker leans, and light or dark ground wherever the game writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "art/icons.h"
#include "art/pictures.h"

namespace {

struct Expected {
    const char* name;
    int w, h;
    bool atLeast;  // the game only needs this much (the meter)
    bool opaque;   // drawn as a solid backdrop or tile: no see-through pixel
};

const Expected expected[] = {
    {"items.png", 140, 20, false, false},      {"squares.png", 112, 16, false, true},
    {"background.png", 320, 240, false, true}, {"player.png", 256, 32, false, false},
    {"snowflake.png", 9, 9, false, false},     {"cross.png", 27, 27, false, false},
    {"gameOver.png", 320, 240, false, true},   {"gameStart.png", 320, 240, false, true},
    {"scoresScreen.png", 320, 240, false, true}, {"meter.png", 3, 58, true, true},
    {"usingItem.png", 20, 20, false, false},   {"combo.png", 48, 32, false, false},
    {"itemText.png", 154, 228, false, true},   {"compScreen.png", 320, 240, false, true},
    {"titleScreen.png", 320, 240, false, true}, {"selector.png", 16, 23, false, false},
    {"selector2.png", 16, 16, false, false},   {"helpScreen.png", 320, 240, false, true},
    {"helpScreen2.png", 320, 240, false, true}, {"helpScreen3.png", 320, 240, false, true},
};

// Names the picture when gtest reports a failing case.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

std::string committed(const std::string& name) { return std::string(ART_DIR) + "/" + name; }

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's screen: 320 x 240 at 16 bits, opened once for every test.
SDL_Surface* screen = nullptr;

class Screen : public ::testing::Environment {
  public:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << "run with SDL_VIDEODRIVER=dummy";
        screen = SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override { SDL_Quit(); }
};
const auto* const screenEnvironment = ::testing::AddGlobalTestEnvironment(new Screen);

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface load(const std::string& name)
{
    return Surface(IMG_Load(committed(name).c_str()), SDL_FreeSurface);
}

// A picture as the game holds it: converted to the screen's 16-bit format.
Surface loadAsGame(const std::string& name)
{
    Surface raw = load(name);
    return Surface(raw ? SDL_DisplayFormat(raw.get()) : nullptr, SDL_FreeSurface);
}

Uint32 pixelAt(SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3: return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    default: return *reinterpret_cast<const Uint32*>(p);
    }
}

SDL_Color rgbAt(SDL_Surface* s, int x, int y)
{
    SDL_Color c = {0, 0, 0, 0};
    SDL_GetRGB(pixelAt(s, x, y), s->format, &c.r, &c.g, &c.b);
    return c;
}

double distance(SDL_Color a, SDL_Color b)
{
    return std::sqrt(double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                            (a.b - b.b) * (a.b - b.b)));
}

double luminance(SDL_Color c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// The colour covering most of the 16 x 16 square at x in squares.png.
SDL_Color squareColour(SDL_Surface* s, int x)
{
    std::map<Uint32, int> counts;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            ++counts[pixelAt(s, x + i, j)];
    Uint32 best = counts.begin()->first;
    for (const auto& entry : counts)
        if (entry.second > counts[best])
            best = entry.first;
    SDL_Color c = {0, 0, 0, 0};
    SDL_GetRGB(best, s->format, &c.r, &c.g, &c.b);
    return c;
}

std::vector<SDL_Color> wheelColours()
{
    Surface squares = loadAsGame("squares.png");
    std::vector<SDL_Color> colours;
    for (int k = 0; k < 6 && squares; ++k)
        colours.push_back(squareColour(squares.get(), 16 * k));
    return colours;
}

int nearestColour(const std::vector<SDL_Color>& colours, SDL_Color c)
{
    int best = 0;
    for (int k = 1; k < int(colours.size()); ++k)
        if (distance(colours[k], c) < distance(colours[best], c))
            best = k;
    return best;
}

}  // namespace

TEST(Art, MakeartRedrawsTheCommittedPicturesByteForByte)
{
    char folder[] = "/tmp/arttest.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(makeAllPictures(folder, ART_FONT), 0);
    ASSERT_EQ(pictureFiles().size(), std::size(expected));
    for (const PictureFile& file : pictureFiles()) {
        std::string fresh = std::string(folder) + "/" + file.name;
        std::string drawn = readFile(fresh);
        EXPECT_FALSE(drawn.empty()) << file.name;
        EXPECT_TRUE(drawn == readFile(committed(file.name)))
            << file.name << " differs from data/graphics: run the art target and commit";
        std::remove(fresh.c_str());
    }
    rmdir(folder);
}

class EveryPicture : public ::testing::TestWithParam<Expected> {};

TEST_P(EveryPicture, LoadsAtItsSizeAsPlainRgb)
{
    const Expected& e = GetParam();
    std::string bytes = readFile(committed(e.name));
    ASSERT_GT(bytes.size(), 26u) << e.name;
    EXPECT_TRUE(bytes[25] == 2 || bytes[25] == 3) << e.name << ": PNG colour type " << int(bytes[25]);
    EXPECT_EQ(bytes.find("tRNS"), std::string::npos) << e.name << " carries transparency";
    Surface s = load(e.name);
    ASSERT_TRUE(s) << e.name << ": " << IMG_GetError();
    if (e.atLeast) {
        EXPECT_GE(s->w, e.w) << e.name;
        EXPECT_GE(s->h, e.h) << e.name;
    } else {
        EXPECT_EQ(s->w, e.w) << e.name;
        EXPECT_EQ(s->h, e.h) << e.name;
    }
    EXPECT_EQ(s->format->Amask, 0u) << e.name;
    EXPECT_EQ(s->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY), 0u) << e.name;
}

// Only pure magenta may land on the colour key once the picture is 16-bit.
TEST_P(EveryPicture, OnlyPureMagentaIsSeeThrough)
{
    const Expected& e = GetParam();
    Surface s = load(e.name);
    ASSERT_TRUE(s) << e.name;
    const Uint32 key = SDL_MapRGB(screen->format, 255, 0, 255);
    int strays = 0, clear = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            SDL_Color c = rgbAt(s.get(), x, y);
            bool magenta = c.r == 255 && c.g == 0 && c.b == 255;
            clear += magenta ? 1 : 0;
            strays += !magenta && SDL_MapRGB(screen->format, c.r, c.g, c.b) == key ? 1 : 0;
        }
    EXPECT_EQ(strays, 0) << e.name << " has colours the screen turns into the key";
    if (e.opaque)
        EXPECT_EQ(clear, 0) << e.name << " must be solid";
    else
        EXPECT_GT(clear, 0) << e.name << " is a sprite and needs see-through pixels";
}

INSTANTIATE_TEST_SUITE_P(Art, EveryPicture, ::testing::ValuesIn(expected),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             return n.substr(0, n.find('.'));
                         });

TEST(Art, SquareColoursStayApartOnTheScreen)
{
    Surface squares = loadAsGame("squares.png");
    ASSERT_TRUE(squares);
    std::vector<SDL_Color> colours = wheelColours();
    SDL_Color grey = squareColour(squares.get(), 96);
    EXPECT_LE(std::abs(grey.r - grey.g) + std::abs(grey.g - grey.b), 16) << "grey is not grey";
    for (int a = 0; a < 6; ++a) {
        EXPECT_GT(distance(colours[a], grey), 60.0) << "colour " << a << " against grey";
        for (int b = a + 1; b < 6; ++b)
            EXPECT_GT(distance(colours[a], colours[b]), 80.0) << "colours " << a << ", " << b;
    }
}

// Inside the bevel, which pixels of a square are not its own colour: its mark.
static std::vector<bool> markOf(SDL_Surface* s, int x)
{
    std::vector<bool> mark;
    Uint32 own = SDL_MapRGB(s->format, squareColour(s, x).r, squareColour(s, x).g,
                            squareColour(s, x).b);
    for (int j = 2; j < 14; ++j)
        for (int i = 2; i < 14; ++i)
            mark.push_back(pixelAt(s, x + i, j) != own);
    return mark;
}

TEST(Art, EverySquareButTheGreyCarriesAMarkOfItsOwn)
{
    Surface squares = loadAsGame("squares.png");
    ASSERT_TRUE(squares);
    std::vector<std::vector<bool>> marks;
    for (int k = 0; k < 6; ++k)
        marks.push_back(markOf(squares.get(), 16 * k));
    std::vector<bool> greyMark = markOf(squares.get(), 96);
    EXPECT_EQ(std::count(greyMark.begin(), greyMark.end(), true), 0);
    for (int a = 0; a < 6; ++a) {
        EXPECT_GT(std::count(marks[a].begin(), marks[a].end(), true), 6) << "colour " << a;
        for (int b = a + 1; b < 6; ++b)
            EXPECT_NE(marks[a], marks[b]) << "colours " << a << " and " << b << " share a mark";
    }
}

// Where each colour's part of a wheel must lie, as seen from its hub.
struct WheelSample {
    const char* name;
    double cx, cy;
    double reach;           // how far out from the hub to look
    double toward[6][2];    // a point in each colour's direction
};

const WheelSample wheels[] = {
    // The marker's vectors about (280, 199) in the play panel.
    {"background.png", 280, 199, 0.5, {{0, -27}, {24, -14}, {24, 14}, {0, 27}, {-24, 14}, {-24, -14}}},
    // The centres of the bonus icon places on the level-start wheel.
    {"gameStart.png", 160.5, 143.7, 0.6,
     {{0, -46.7}, {41.5, -28.7}, {41.5, 28.3}, {0, 47.3}, {-40.5, 28.3}, {-41.5, -28.7}}},
};

TEST(Art, WheelsPaintEachColourWhereItsWeightPulls)
{
    std::vector<SDL_Color> colours = wheelColours();
    ASSERT_EQ(colours.size(), 6u);
    for (const WheelSample& w : wheels) {
        Surface s = loadAsGame(w.name);
        ASSERT_TRUE(s) << w.name;
        for (int k = 0; k < 6; ++k) {
            int x = int(std::lround(w.cx + w.reach * w.toward[k][0]));
            int y = int(std::lround(w.cy + w.reach * w.toward[k][1]));
            EXPECT_EQ(nearestColour(colours, rgbAt(s.get(), x, y)), k)
                << w.name << " at " << x << "," << y;
        }
    }
}

// Rectangles where the game writes: black text needs light ground, white dark.
struct Ground {
    const char* name;
    int x0, y0, x1, y1;
    bool light;
};

const Ground grounds[] = {
    {"background.png", 260, 100, 315, 155, true},    // score: and high: with their numbers
    {"gameStart.png", 80, 10, 238, 62, false},       // level, seconds, bonuses caption, Paused
    {"gameStart.png", 100, 220, 236, 233, true},     // Press L+R to quit game
    {"scoresScreen.png", 90, 40, 276, 53, true},     // Time left: ...
    {"scoresScreen.png", 90, 60, 236, 73, true},     // Total Score: ...
    {"scoresScreen.png", 90, 225, 226, 238, true},   // Press START to continue
    {"gameOver.png", 105, 70, 236, 122, true},       // score, new high score, enter name
    {"gameOver.png", 105, 205, 236, 223, false},     // Press START to continue
    {"titleScreen.png", 4, 223, 142, 236, true},     // High Scores: press START
    {"combo.png", 4, 14, 45, 27, true},              // +N secs
};

TEST(Art, TextLandsOnGroundItCanBeReadOn)
{
    for (const Ground& g : grounds) {
        Surface s = loadAsGame(g.name);
        ASSERT_TRUE(s) << g.name;
        int wrong = 0;
        for (int y = g.y0; y <= g.y1; ++y)
            for (int x = g.x0; x <= g.x1; ++x) {
                double l = luminance(rgbAt(s.get(), x, y));
                wrong += (g.light ? l < 150 : l > 90) ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0) << g.name << " " << g.x0 << "," << g.y0 << " should be "
                            << (g.light ? "light" : "dark");
    }
}

TEST(Art, ThePlayerWalksInFourDirectionsOnHisSquare)
{
    Surface sheet = loadAsGame("player.png");
    ASSERT_TRUE(sheet);
    const Uint32 key = SDL_MapRGB(sheet->format, 255, 0, 255);
    auto frame = [&](int f) {
        std::vector<Uint32> px;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 16; ++x)
                px.push_back(pixelAt(sheet.get(), 16 * f + x, y));
        return px;
    };
    for (int f = 0; f < 16; ++f) {
        std::vector<Uint32> px = frame(f);
        int lowest = -1;
        for (int i = 0; i < int(px.size()); ++i)
            if (px[i] != key)
                lowest = i / 16;
        // The feet stand on the upper 12 rows of the square, frame rows 20 to 31.
        EXPECT_GE(lowest, 24) << "frame " << f;
    }
    for (int d = 0; d < 4; ++d) {
        EXPECT_NE(frame(4 * d + 1), frame(4 * d + 3)) << "direction " << d << " does not step";
        EXPECT_NE(frame(4 * d), frame(4 * d + 1)) << "direction " << d << " does not step";
        for (int e = d + 1; e < 4; ++e)
            EXPECT_NE(frame(4 * d), frame(4 * e)) << "directions " << d << " and " << e;
    }
}

// The desktop's sizes and the browser's, all drawn alike.
static std::vector<int> everyIconSize()
{
    std::vector<int> sizes = iconSizes();
    sizes.insert(sizes.end(), webIconSizes().begin(), webIconSizes().end());
    return sizes;
}

TEST(Icons, MakeartRedrawsTheCommittedIconsByteForByte)
{
    char folder[] = "/tmp/arttest.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(makeIcons(folder), 0);
    for (int size : everyIconSize()) {
        std::string fresh = std::string(folder) + "/" + iconFileName(size);
        std::string drawn = readFile(fresh);
        EXPECT_FALSE(drawn.empty()) << size;
        EXPECT_TRUE(drawn == readFile(std::string(ICON_DIR) + "/" + iconFileName(size)))
            << iconFileName(size) << " differs from packaging/icons: run the art target and commit";
        std::remove(fresh.c_str());
    }
    rmdir(folder);
}

// An icon theme's icon: square at its size, see-through around the rounded
// tile, solid inside it, and the wheel's six colours where the game has them.
TEST(Icons, EachSizeIsARoundedTileWithTheWheelOnIt)
{
    std::vector<SDL_Color> colours = wheelColours();
    ASSERT_EQ(colours.size(), 6u);
    for (int size : everyIconSize()) {
        std::string path = std::string(ICON_DIR) + "/" + iconFileName(size);
        EXPECT_EQ(readFile(path)[25], 6) << path << " is not RGBA";
        Surface s(IMG_Load(path.c_str()), SDL_FreeSurface);
        ASSERT_TRUE(s) << path;
        ASSERT_EQ(s->w, size);
        ASSERT_EQ(s->h, size);
        ASSERT_EQ(s->format->BytesPerPixel, 4);
        auto alphaAt = [&](int x, int y) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixelAt(s.get(), x, y), s->format, &r, &g, &b, &a);
            return a;
        };
        EXPECT_EQ(alphaAt(0, 0), 0) << size;
        EXPECT_EQ(alphaAt(size - 1, size - 1), 0) << size;
        EXPECT_EQ(alphaAt(size / 2, 1), 255) << size;
        EXPECT_EQ(alphaAt(size / 2, size / 2), 255) << size;
        // A point well out along each colour's bearing, clockwise from the top (past
        // the marker for colour 1).
        for (int k = 0; k < 6; ++k) {
            double a = (60.0 * k + (k == 1 ? 20.0 : 0.0)) * 3.14159265358979 / 180.0;
            double r = size * 0.3;
            int x = int(size / 2.0 + r * std::sin(a)), y = int(size / 2.0 - r * std::cos(a));
            EXPECT_EQ(nearestColour(colours, rgbAt(s.get(), x, y)), k)
                << "colour " << k << " of the " << size << " px icon at " << x << "," << y;
        }
    }
}
