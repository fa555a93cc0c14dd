// test_highscorescreen.cpp -- both tables side by side, read off the
// screen place by place, and the wait that only START ends.
#include "harness/harness.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const SDL_Color black = {0, 0, 0, 0};
const SDL_Color lightGrey = {229, 229, 229, 0};

int textWidth(const std::string& text)
{
    int w = 0, h = 0;
    TTF_SizeText(font10, text.c_str(), &w, &h);
    return w;
}

}  // namespace

class HighScoreScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        flushEvents();
        for (int i = 0; i < highScorePlaces; i++)
            setEntry(i, {"", 0, 0});
        g_volume = 50;
    }
    void TearDown() override
    {
        flushEvents();
        for (int i = 0; i < highScorePlaces; i++)
            setEntry(i, {"", 0, 0});
        g_volume = 20;
    }
};

TEST_F(HighScoreScreen, ShowsEveryPlaceOfBothTables)
{
    const std::string longName = "MAXIMILIANA";
    struct Row {
        const char* what;
        int place;
        Entry entry;
    };
    const Row rows[] = {
        {"a whole entry", 0, {"ABC", 1234, 7}},
        {"a place never filled", 1, {"", 0, 0}},
        {"a long name from the file", 2, {longName, 55, 3}},
        {"a name of blanks and negative numbers", 3, {"   ", -40, -2}},
        {"the lowest Normal place", 9, {"LOW", 1, 1}},
        {"the best Hard place", 10, {"HRD", 999, 12}},
        {"the lowest Hard place, never filled", 19, {"", 0, 0}},
    };
    for (const Row& row : rows)
        setEntry(row.place, row.entry);
    // The prompt is drawn in the words of the device pressed before the screen.
    const char* prompt = promptWords(promptContinue);
    pushButton(buttonStart, true);
    drawHighScore();

    EXPECT_TRUE(shadedTextDrawnAt(font20, "High Scores", 10, 10, black, lightGrey));
    EXPECT_TRUE(textDrawnAt(font10, "Normal", 10, 35, black));
    EXPECT_TRUE(textDrawnAt(font10, "Hard", 170, 35, black));
    EXPECT_TRUE(textDrawnAt(font10, prompt, 10, 220, black));
    Uint16 grey = screenColour(229, 229, 229);
    EXPECT_EQ(countPixels(grey, 290, 0, 30, 240), 30 * 240) << "the right edge is only backdrop";

    const int textHeight = TTF_FontHeight(font10);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int x = row.place < 10 ? 10 : 170;
        int y = 50 + 15 * (row.place % 10);
        const Entry& e = row.entry;
        EXPECT_TRUE(textDrawnAt(font10, std::to_string(row.place % 10 + 1) + ":", x, y, black));
        if (e.name.find_first_not_of(' ') == std::string::npos) {
            EXPECT_EQ(countPixels(grey, x + 25, y, 35, textHeight), 35 * textHeight)
                << "the name column shows nothing";
        } else {
            EXPECT_TRUE(textDrawnAt(font10, e.name, x + 25, y, black));
        }
        EXPECT_TRUE(textDrawnAt(font10, "L" + std::to_string(e.level), x + 60, y, black));
        EXPECT_TRUE(textDrawnAt(font10, std::to_string(e.score), x + 90, y, black));
    }
    // Drawn whole, the long name reaches past the level and score columns' starts.
    EXPECT_GT(25 + textWidth(longName), 90);
    EXPECT_LT(25 + textWidth(longName), 160) << "keep the long name out of the Hard table";
}

// Names as long as a line of the file may be: read from the file, a name
// keeps the first 4,096 bytes of its line, the rest of which is passed
// over, and is drawn whole from its column on; a name too wide for any
// surface (16,384 pixels and more) is not drawn at all, and its row and
// the screen are drawn as ever.
TEST_F(HighScoreScreen, NamesAsLongAsTheFileAllowsAreDrawnWholeOrNotAtAll)
{
    const std::string narrow(scoreLineLimit, 'l');
    const std::string wide(scoreLineLimit, 'W');
    ASSERT_LT(textWidth(narrow), 16384);
    SDL_Surface* refused = TTF_RenderText_Solid(font10, wide.c_str(), black);
    ASSERT_EQ(refused, nullptr) << "the media layer makes no surface that wide";
    std::string file = narrow + std::string(4u << 20, 'l') + "\n9000\n3\n" + wide + "WWW\n8000\n2\n";
    for (int i = 2; i < highScorePlaces; i++)
        file += "P" + std::to_string(i) + "\n" + std::to_string(100 - i) + "\n1\n";
    writeFile("score.dat", file);
    loadHighScores();
    fs::remove("score.dat");
    EXPECT_EQ(g_highScorers[0], narrow);
    EXPECT_EQ(g_highScorers[1], wide);
    EXPECT_EQ(g_highScores[1], 8000) << "the line after a long one is read as its own";

    // The prompt is drawn in the words of the device pressed before the screen.
    const char* prompt = promptWords(promptContinue);
    pushButton(buttonStart, true);
    drawHighScore();

    EXPECT_TRUE(textDrawnClippedAt(font10, narrow, 35, 50, black));
    EXPECT_TRUE(textDrawnAt(font10, "2:", 10, 65, black));
    int textHeight = TTF_FontHeight(font10);
    EXPECT_EQ(countPixels(screenColour(229, 229, 229), 35, 65, 35, textHeight), 35 * textHeight)
        << "the name too wide shows nothing";
    EXPECT_TRUE(textDrawnAt(font10, "L2", 70, 65, black));
    EXPECT_TRUE(textDrawnAt(font10, "8000", 100, 65, black));
    EXPECT_TRUE(textDrawnAt(font10, "P2", 35, 80, black));
    EXPECT_TRUE(textDrawnAt(font10, prompt, 10, 220, black));
}

// Releases, other buttons, keys the game has no name for and the volume
// buttons all wait on; the first press of START (the keyboard's Return)
// leaves, and what comes after it stays queued for the caller.
TEST_F(HighScoreScreen, OnlyAPressOfStartLeaves)
{
    pushButton(buttonStart, false);
    pushButton(buttonX, true);
    pushButton(buttonSelect, true);
    pushKey(SDLK_a, true);
    pushButton(buttonVolumeUp, true);
    pushButton(buttonVolumeUp, false);
    pushButton(buttonVolumeDown, true);
    pushButton(buttonVolumeUp, true);
    pushKey(SDLK_RETURN, false);
    pushKey(SDLK_RETURN, true);
    pushButton(buttonStart, true);
    drawHighScore();
    EXPECT_EQ(pendingEvents(), 1);
    EXPECT_EQ(g_volume, 60);
}
