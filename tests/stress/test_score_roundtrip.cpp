// test_score_roundtrip.cpp -- any tables the game can hold save as the 60
// lines of score.dat and load back identical: names of blanks and capitals
// (empty, all blanks, blanks at either end), any 32-bit numbers, negative
// ones and both ends of the range included, in any order. Numbers a file
// writes with leading zeros are read, shown and saved as the decimal
// numbers they are, never as octal ones.
#include "harness/harness.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

struct Tables {
    std::string names[highScorePlaces];
    int scores[highScorePlaces];
    int levels[highScorePlaces];
};

int randomNumber(std::mt19937& rng)
{
    static const int edges[] = {INT_MIN, INT_MIN + 1, -1000000000, -1, 0, 1, 9, 10, INT_MAX - 1,
                                INT_MAX};
    switch (rng() % 4) {
    case 0: return edges[rng() % (sizeof edges / sizeof edges[0])];
    case 1: return (int)(rng() % 2001) - 1000;
    default: return (int)rng();  // any 32-bit pattern
    }
}

std::string randomName(std::mt19937& rng)
{
    // Three letters most often, as a game makes them; a file may hold others.
    static const size_t lengths[] = {0, 1, 3, 3, 3, 3, 5, 12};
    size_t length = lengths[rng() % (sizeof lengths / sizeof lengths[0])];
    std::string name;
    for (size_t i = 0; i < length; i++)
        name += rng() % 3 == 0 ? ' ' : (char)('A' + rng() % 26);
    return name;
}

Tables randomTables(std::mt19937& rng)
{
    Tables t;
    for (int i = 0; i < highScorePlaces; i++) {
        t.names[i] = randomName(rng);
        t.scores[i] = randomNumber(rng);
        t.levels[i] = randomNumber(rng);
    }
    return t;
}

// The file as the game describes it, built without the game's writer.
std::string expectedFile(const Tables& t)
{
    std::string text;
    for (int i = 0; i < highScorePlaces; i++)
        text += t.names[i] + "\n" + std::to_string(t.scores[i]) + "\n" + std::to_string(t.levels[i]) + "\n";
    return text;
}

}  // namespace

TEST(ScoreFileRoundTrip, AnyTablesSaveAsSixtyLinesAndLoadBackIdentical)
{
    std::mt19937 rng(4101);
    const int iterations = 300;
    for (int n = 0; n < iterations; n++) {
        Tables t = randomTables(rng);
        for (int i = 0; i < highScorePlaces; i++) {
            g_highScorers[i] = t.names[i];
            g_highScores[i] = t.scores[i];
            g_highLevels[i] = t.levels[i];
        }
        saveHighScores();
        ASSERT_EQ(readFile("score.dat"), expectedFile(t)) << "tables " << n;

        // Whatever stood in memory before must not leak into the load.
        for (int i = 0; i < highScorePlaces; i++) {
            g_highScorers[i] = "stale";
            g_highScores[i] = 12345;
            g_highLevels[i] = 54321;
        }
        loadHighScores();
        for (int i = 0; i < highScorePlaces; i++) {
            ASSERT_EQ(g_highScorers[i], t.names[i]) << "tables " << n << ", place " << i;
            ASSERT_EQ(g_highScores[i], t.scores[i]) << "tables " << n << ", place " << i;
            ASSERT_EQ(g_highLevels[i], t.levels[i]) << "tables " << n << ", place " << i;
        }
    }
    EXPECT_EQ(saveLeftovers("."), std::vector<std::string>{});
}

// A zero in front never makes a number octal: "010" is ten on the
// high-score screen and in the next save, as in the file.
TEST(ScoreFileRoundTrip, NumbersWithLeadingZerosAreDecimalOnTheScreenAndInTheFile)
{
    struct Row {
        const char* line;
        int value;
    };
    const Row rows[] = {{"010", 10}, {"0100", 100}, {"-010", -10}, {"09", 9}, {"+0012", 12}};
    const int n = (int)(sizeof rows / sizeof rows[0]);
    std::string file, saved;
    for (int i = 0; i < highScorePlaces; i++) {
        const char* line = i < n ? rows[i].line : "0";
        std::string number = i < n ? std::to_string(rows[i].value) : "0";
        file += "Z" + std::to_string(i) + "\n" + line + "\n" + line + "\n";
        saved += "Z" + std::to_string(i) + "\n" + number + "\n" + number + "\n";
    }
    writeFile("score.dat", file);
    loadHighScores();
    pushButton(buttonStart, true);
    drawHighScore();
    const SDL_Color black = {0, 0, 0, 0};
    for (int i = 0; i < n; i++) {
        SCOPED_TRACE(rows[i].line);
        EXPECT_EQ(g_highScores[i], rows[i].value);
        EXPECT_EQ(g_highLevels[i], rows[i].value);
        EXPECT_TRUE(textDrawnAt(font10, std::to_string(rows[i].value), 100, 50 + 15 * i, black));
        EXPECT_TRUE(textDrawnAt(font10, "L" + std::to_string(rows[i].value), 70, 50 + 15 * i, black));
    }
    flushEvents();
    saveHighScores();
    EXPECT_EQ(readFile("score.dat"), saved);
    std::filesystem::remove("score.dat");
}
