// test_highscores.cpp -- the two tables and "score.dat": the file read and
// written back, files that end early or hold odd numbers, the exchange
// pass that carries a new entry to its place, and a save that fails.
#include "harness/harness.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

void fillTables(const std::string& name, int score, int level)
{
    for (int i = 0; i < highScorePlaces; i++)
        setEntry(i, {name, score, level});
}

void expectEntry(int i, const Entry& e)
{
    EXPECT_EQ(g_highScorers[i], e.name) << "place " << i;
    EXPECT_EQ(g_highScores[i], e.score) << "place " << i;
    EXPECT_EQ(g_highLevels[i], e.level) << "place " << i;
}

}  // namespace

class ScoreFile : public ::testing::Test {
protected:
    // The game starts without a score file, as a first run does.
    void SetUp() override
    {
        fs::remove_all("score.dat");
        fs::remove_all("score.dat.lock");
        loadHighScores();
    }
    void TearDown() override
    {
        fs::remove_all("score.dat");
        fs::remove_all("score.dat.lock");
        fillTables("", 0, 0);
    }
};

TEST_F(ScoreFile, WrittenTablesReadBackTheSame)
{
    const Entry entries[highScorePlaces] = {
        {"ABC", 900, 9},           {"A C", 800, 8},
        {"   ", 700, 7},           {" LEADING", 600, 6},
        {"TRAILING  ", 500, 5},    {"", 400, 4},
        {"mixed Case 42", 300, 3}, {"ZZZ", 0, 1},
        {"NEG", -5, -1},           {"MIN", INT_MIN, INT_MIN},
        {"MAX", INT_MAX, INT_MAX}, {"H B", 1000, 12},
        {"HHH", 999, 11},          {"", 0, 0},
        {"", 0, 0},                {"x", 1, 1},
        {"y y", 1, 1},             {"  z", -1, 0},
        {"", -20, 2},              {"END", -2147483647, 3},
    };
    for (int i = 0; i < highScorePlaces; i++)
        setEntry(i, entries[i]);
    saveHighScores();

    std::string text = readFile("score.dat");
    std::string expected;
    for (const Entry& e : entries)
        expected += e.name + "\n" + std::to_string(e.score) + "\n" + std::to_string(e.level) + "\n";
    EXPECT_EQ(text, expected) << "60 lines, each ended by a line feed";
    EXPECT_EQ(saveLeftovers("."), std::vector<std::string>{});

    fillTables("stale", 77, 77);
    loadHighScores();
    for (int i = 0; i < highScorePlaces; i++)
        expectEntry(i, entries[i]);
}

// Lines that end before sixty leave the places after them empty (name
// "", score 0, level 0), never copies of the last place read.
TEST_F(ScoreFile, AFileThatEndsEarlyLeavesTheRestEmpty)
{
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file at all
        std::vector<Entry> firstPlaces;
    };
    const Case cases[] = {
        {"no file", nullptr, {}},
        {"an empty file", "", {}},
        {"two whole entries", "ANN\n50\n4\nBOB\n40\n3\n", {{"ANN", 50, 4}, {"BOB", 40, 3}}},
        {"a name without its numbers", "ANN\n50\n4\nBOB\n", {{"ANN", 50, 4}, {"BOB", 0, 0}}},
        {"a last line without its line feed", "ANN\n50\n4\nBOB\n40",
         {{"ANN", 50, 4}, {"BOB", 40, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("score.dat");
        if (c.text)
            writeFile("score.dat", c.text);
        fillTables("stale", 77, 77);
        loadHighScores();
        for (int i = 0; i < highScorePlaces; i++)
            expectEntry(i, i < (int)c.firstPlaces.size() ? c.firstPlaces[i] : Entry{"", 0, 0});
    }
}

TEST_F(ScoreFile, NumbersAreReadAsTheGameReadsThem)
{
    struct Case {
        const char* line;
        int value;
    };
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"  12", 12},
        {"+5", 5},
        {"12 points", 12},
        {"none", 0},
        {"", 0},
        {"- 5", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    // Each number goes in as a score and again as the level of the same place.
    std::string text;
    int n = (int)(sizeof cases / sizeof cases[0]);
    for (int i = 0; i < highScorePlaces; i++) {
        const char* line = i < n ? cases[i].line : "0";
        text += "P" + std::to_string(i) + "\n" + line + "\n" + line + "\n";
    }
    writeFile("score.dat", text);
    loadHighScores();
    for (int i = 0; i < n; i++) {
        EXPECT_EQ(g_highScores[i], cases[i].value) << "score line \"" << cases[i].line << "\"";
        EXPECT_EQ(g_highLevels[i], cases[i].value) << "level line \"" << cases[i].line << "\"";
    }
}

// The file is taken as it stands: no sorting, and nothing past line 60.
TEST_F(ScoreFile, LoadingKeepsTheFileOrderAndStopsAtSixtyLines)
{
    std::string text;
    for (int i = 0; i < highScorePlaces; i++)
        text += "P" + std::to_string(i) + "\n" + std::to_string(i * 10) + "\n1\n";
    writeFile("score.dat", text + "EXTRA\n5000\n9\n");
    loadHighScores();
    for (int i = 0; i < highScorePlaces; i++)
        expectEntry(i, {"P" + std::to_string(i), i * 10, 1});
}

// A save that cannot be written leaves the old file byte for byte, says so
// in one line, and keeps the new entry in memory.
TEST_F(ScoreFile, AFailedSaveKeepsTheOldFile)
{
    std::string old;
    for (int i = 0; i < highScorePlaces; i++)
        old += "OLD\n" + std::to_string(100 - i) + "\n2\n";
    writeFile("score.dat", old);
    loadHighScores();
    setEntry(9, {"NEW", 1000, 5});
    // Every save takes the lock beside the file first: make that impossible
    // (an empty directory there would be replaced by the lock).
    fs::create_directory("score.dat.lock");
    writeFile("score.dat.lock/kept", "a file of the player's");

    ::testing::internal::CaptureStderr();
    saveHighScores();
    std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(readFile("score.dat"), old);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("score.dat"), std::string::npos) << err;
    EXPECT_EQ(g_highScorers[9], "NEW");
}

namespace {

using Tables = std::vector<Entry>;

std::string textOf(const Tables& tables)
{
    std::string text;
    for (const Entry& e : tables)
        text += e.name + "\n" + std::to_string(e.score) + "\n" + std::to_string(e.level) + "\n";
    return text;
}

}  // namespace

// Another game saved since this one read the file: the file's tables
// stand, and this game's new entry goes into them as the end of a game
// enters one, into the lowest place when it beats it, then the exchange
// pass; so does, first, an entry this game read that the file lost
// without a better score (removed, or edited away). The file and the
// tables in memory both end so.
TEST_F(ScoreFile, ASaveTakesInWhatAnotherGameSavedSince)
{
    Tables read;
    for (int r = 0; r < 10; r++)
        read.push_back({"N" + std::to_string(r), 900 - 100 * r, 1});
    for (int r = 0; r < 10; r++)
        read.push_back({"H" + std::to_string(r), 90 - 10 * r, 1});
    const Entry mine = {"ME ", 850, 4};
    Tables tenBetter = read;
    for (int r = 0; r < 10; r++)
        tenBetter[(size_t)r] = {"B" + std::to_string(r), 2000 - 10 * r, 9};
    Tables edited = read;
    edited[5].name = "EDITED";

    struct Case {
        const char* what;
        bool removed;  // else the file holds `now`
        Tables now;
        Tables expected;
    };
    const Case cases[] = {
        {"nobody else saved", false, read, withEntry(read, 1, mine)},
        {"another game's entry on the same table", false, withEntry(read, 2, {"OTH", 750, 3}),
         withEntry(withEntry(read, 2, {"OTH", 750, 3}), 1, mine)},
        {"another game's entry on the other table", false, withEntry(read, 10, {"OTH", 95, 3}),
         withEntry(withEntry(read, 10, {"OTH", 95, 3}), 1, mine)},
        {"an entry just like this game's: both stay, the later below", false,
         withEntry(read, 1, mine), withEntry(withEntry(read, 1, mine), 2, mine)},
        {"ten better entries now: no place left", false, tenBetter, tenBetter},
        {"the file edited by hand: the entry edited away comes back below the edit", false, edited,
         withEntry(withEntry(edited, 6, read[5]), 1, mine)},
        {"the file removed: what this game read stays", true, {}, withEntry(read, 1, mine)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("score.dat", textOf(read));
        loadHighScores();
        if (c.removed)
            fs::remove("score.dat");
        else
            writeFile("score.dat", textOf(c.now));
        setEntry(9, mine);
        sortHighScores();
        saveHighScores();
        EXPECT_EQ(readFile("score.dat"), textOf(c.expected));
        Tables inMemory;
        for (int i = 0; i < highScorePlaces; i++)
            inMemory.push_back({g_highScorers[i], g_highScores[i], g_highLevels[i]});
        EXPECT_EQ(textOf(inMemory), textOf(c.expected));
    }
}

class ExchangePass : public ::testing::Test {
protected:
    void TearDown() override { fillTables("", 0, 0); }

    // Place i gets the name "<prefix><i>", the score given and level 100 + i.
    static void setTable(int first, const char* prefix, const std::vector<int>& scores)
    {
        for (int r = 0; r < 10; r++)
            setEntry(first + r, {prefix + std::to_string(r), scores[r], 100 + r});
    }

    // The names from best place to lowest, each still with its own score and level.
    static std::vector<std::string> namesOf(int first, const std::vector<int>& scoresBefore)
    {
        std::vector<std::string> names;
        for (int r = 0; r < 10; r++) {
            const std::string& name = g_highScorers[first + r];
            int was = std::stoi(name.substr(1));
            EXPECT_EQ(g_highScores[first + r], scoresBefore[was]) << name << " lost its score";
            EXPECT_EQ(g_highLevels[first + r], 100 + was) << name << " lost its level";
            names.push_back(name);
        }
        return names;
    }
};

TEST_F(ExchangePass, CarriesTheNewEntryToItsPlace)
{
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        std::vector<int> normal;
        std::vector<int> hard;
        Names normalAfter;
        Names hardAfter;
    };
    const std::vector<int> orderedHard = {90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
    const Names hardAsItWas = {"H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H9"};
    const Case cases[] = {
        {"a new best score goes to the top, the rest one down",
         {90, 80, 70, 60, 50, 40, 30, 20, 10, 95}, orderedHard,
         {"N9", "N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"}, hardAsItWas},
        {"a score equal to others ends directly below the last of them",
         {90, 80, 80, 80, 50, 40, 30, 20, 10, 80}, orderedHard,
         {"N0", "N1", "N2", "N3", "N9", "N4", "N5", "N6", "N7", "N8"}, hardAsItWas},
        {"a score equal to the one above stays below it",
         {90, 80, 70, 60, 50, 40, 30, 20, 10, 10}, orderedHard,
         {"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9"}, hardAsItWas},
        {"a negative table lets a 0 climb above every negative score",
         {5, -1, -2, -3, -4, -5, -6, -7, -8, 0}, orderedHard,
         {"N0", "N9", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"}, hardAsItWas},
        {"a Hard entry moves in the Hard table only",
         {90, 80, 70, 60, 50, 40, 30, 20, 10, 0}, {90, 80, 70, 60, 50, 40, 30, 20, 10, 65},
         {"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9"},
         {"H0", "H1", "H2", "H9", "H3", "H4", "H5", "H6", "H7", "H8"}},
        {"both tables get their pass on every call",
         {90, 80, 70, 60, 50, 40, 30, 20, 10, 45}, {90, 80, 70, 60, 50, 40, 30, 20, 10, 100},
         {"N0", "N1", "N2", "N3", "N4", "N9", "N5", "N6", "N7", "N8"},
         {"H9", "H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8"}},
        // A hand-edited table that rises all the way: one pass carries only
        // the top score up; it is not a full sort.
        {"one pass over a rising table is not a sort",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, orderedHard,
         {"N9", "N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"}, hardAsItWas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTable(0, "N", c.normal);
        setTable(10, "H", c.hard);
        sortHighScores();
        EXPECT_EQ(namesOf(0, c.normal), c.normalAfter);
        EXPECT_EQ(namesOf(10, c.hard), c.hardAfter);
    }
}
