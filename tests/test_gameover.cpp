// test_gameover.cpp -- the end of a game: the score with or without a
// place in the table of the difficulty played, the three-letter name
// entry, the entry stored, carried up and saved before the high-score
// screen, and the way back to the title menu.
//
// gameOver runs on pushed events: the name entry takes one event a pass
// and the high-score screen after it waits for its own START.
#include "harness/harness.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const Uint8 backdrop[3] = {120, 30, 60};
const SDL_Color black = {0, 0, 0, 0};
const SDL_Color white = {255, 255, 255, 0};
const SDL_Color lightGrey = {229, 229, 229, 0};

const char* untouched = "a score file the game must leave alone\n";

using namespace inputs;

// The twenty places as "score.dat" holds them, name, score and level a line.
std::vector<Entry> entriesInFile(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Entry> entries;
    std::string name, score, level;
    while (std::getline(in, name) && std::getline(in, score) && std::getline(in, level))
        entries.push_back({name, std::stoi(score), std::stoi(level)});
    return entries;
}

std::vector<Entry> tables()
{
    std::vector<Entry> entries;
    for (int i = 0; i < highScorePlaces; i++)
        entries.push_back({g_highScorers[i], g_highScores[i], g_highLevels[i]});
    return entries;
}

// Normal 100, 90 ... 10 and Hard 1000, 900 ... 100, each with its own name.
void setTables()
{
    for (int r = 0; r < 10; r++) {
        g_highScorers[r] = "N" + std::to_string(r);
        g_highScores[r] = 100 - 10 * r;
        g_highLevels[r] = 10 - r;
        g_highScorers[10 + r] = "H" + std::to_string(r);
        g_highScores[10 + r] = 1000 - 100 * r;
        g_highLevels[10 + r] = 20 - r;
    }
}

void setName(const char* three)
{
    for (int i = 0; i < 3; i++)
        g_nameChars[i] = three[i];
}

std::string nameNow()
{
    return std::string(g_nameChars, 3);
}

}  // namespace

class GameOver : public ::testing::Test {
protected:
    static std::string dir;

    // The game-over picture in one plain colour, so the name entry's
    // letters can be compared pixel for pixel.
    static void SetUpTestSuite()
    {
        dir = makeGameDir(dataDir());
        putPicture(gameoverBitmap, newPicture(320, 240, backdrop[0], backdrop[1], backdrop[2]), dir,
                   "gameOver");
    }

    static void TearDownTestSuite() { fs::remove_all(dir); }

    void SetUp() override
    {
        ASSERT_NE(gameoverBitmap, nullptr);
        flushEvents();
        fs::remove("score.dat");
        fs::remove("score.dat.lock");
        // The game started without a score file; the tables of the test
        // are then made up in memory.
        loadHighScores();
        setTables();
        setName("   ");
        g_finished = stateInGame;
        g_difficulty = 0;
        g_level = 4;
        g_volume = 50;
    }

    void TearDown() override
    {
        flushEvents();
        fs::remove("score.dat");
        fs::remove("score.dat.lock");
        setName("   ");
        g_finished = stateTitleMenu;
        g_difficulty = 0;
        g_volume = 20;
    }

    // Ends a game with the given score; returns the tables before it.
    static std::vector<Entry> endGame(int difficulty, int score, const std::vector<Input>& inputs)
    {
        g_difficulty = difficulty;
        g_score = score;
        std::vector<Entry> before = tables();
        push(inputs);
        gameOver();
        return before;
    }
};

std::string GameOver::dir;

// Only a score above the lowest place of the table of the difficulty
// played earns a place; the entry goes to its place in that table only,
// and the file is written. Without a place, nothing changes and the file
// is left as it was.
TEST_F(GameOver, OnlyAScoreAboveTheLowestPlaceEarnsOne)
{
    struct Case {
        const char* what;
        int difficulty;
        int lowest;  // the lowest place of the table played
        int score;
        int place;  // -1: no place
    };
    const Case cases[] = {
        {"equal to Normal's lowest", 0, 10, 10, -1},
        {"one more than Normal's lowest", 0, 10, 11, 9},
        {"between Normal's first and second", 0, 10, 95, 1},
        {"above all of Normal; Hard untouched", 0, 10, 1500, 0},
        {"equal to Hard's lowest", 1, 100, 100, -1},
        {"one more than Hard's lowest", 1, 100, 101, 19},
        {"on Hard, though it beats all of Normal", 1, 200, 150, -1},
        {"between Hard's places", 1, 100, 750, 13},
        {"0 against a lowest place of 0", 0, 0, 0, -1},
        {"0 against a negative lowest place", 0, -5, 0, 9},
        {"0 on Hard against a negative lowest place", 1, -1, 0, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_highScores[c.difficulty == 0 ? 9 : 19] = c.lowest;
        if (c.place < 0)
            std::ofstream("score.dat") << untouched;
        std::vector<Entry> before = endGame(
            c.difficulty, c.score, {press(buttonUp), press(buttonStart), press(buttonStart)});
        EXPECT_EQ(g_finished, stateTitleMenu);
        EXPECT_EQ(pendingEvents(), 0);
        if (c.place < 0) {
            EXPECT_EQ(tables(), before);
            EXPECT_EQ(readFile("score.dat"), untouched);
            EXPECT_EQ(nameNow(), "   ") << "no name was entered";
            continue;
        }
        std::vector<Entry> after = withEntry(before, c.place, {"A  ", c.score, 4});
        EXPECT_EQ(tables(), after);
        EXPECT_EQ(entriesInFile("score.dat"), after);
        EXPECT_EQ(saveLeftovers("."), std::vector<std::string>{});
    }
}

// Up and down walk the letter under the cursor through blank, A to Z,
// blank, both ways round; left and right move the cursor round the three
// letters. Only presses count. The name as entered is stored whole.
TEST_F(GameOver, NameLettersAndCursorWrapBothWays)
{
    struct Case {
        const char* what;
        const char* start;
        std::vector<Input> inputs;
        const char* name;
    };
    std::vector<Input> upAllRound(27, press(buttonUp));
    const Case cases[] = {
        {"up from blank", "   ", {press(buttonUp)}, "A  "},
        {"down from blank wraps to Z", "   ", {press(buttonDown)}, "Z  "},
        {"up from Z wraps to blank", "ZQ ", {press(buttonUp)}, " Q "},
        {"down from A gives blank", "AB ", {press(buttonDown)}, " B "},
        {"up and down step one letter", "KKK",
         {press(buttonUp), press(buttonUp), press(buttonDown)}, "LKK"},
        {"27 ups come all the way round", "M  ", upAllRound, "M  "},
        {"left from the first goes to the third", "   ", {press(buttonLeft), press(buttonUp)},
         "  A"},
        {"right from the third comes back to the first", "   ",
         {press(buttonRight), press(buttonRight), press(buttonRight), press(buttonUp)}, "A  "},
        {"left twice is the second", "   ",
         {press(buttonLeft), press(buttonLeft), press(buttonDown)}, " Z "},
        {"a name letter by letter", "   ",
         {press(buttonUp), press(buttonRight), press(buttonUp), press(buttonUp), press(buttonRight),
          press(buttonDown), press(buttonDown)},
         "ABY"},
        {"the cursor keys", "   ", {key(SDLK_UP), key(SDLK_RIGHT), key(SDLK_DOWN), key(SDLK_LEFT),
                                    key(SDLK_LEFT), key(SDLK_UP)},
         "AZA"},
        {"releases, other buttons and the volume leave the name", "CAT",
         {release(buttonUp), release(buttonDown), press(buttonX), press(buttonY), press(buttonL),
          press(buttonSelect), press(buttonVolumeUp), press(1), key(SDLK_TAB)},
         "CAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        setName(c.start);
        std::vector<Input> inputs = c.inputs;
        inputs.push_back(press(buttonStart));
        inputs.push_back(press(buttonStart));
        std::vector<Entry> before = endGame(0, 55, inputs);
        EXPECT_EQ(nameNow(), c.name);
        std::vector<Entry> after = withEntry(before, 5, {c.name, 55, 4});
        EXPECT_EQ(tables(), after);
        EXPECT_EQ(entriesInFile("score.dat"), after);
        EXPECT_EQ(g_finished, stateTitleMenu);
        EXPECT_EQ(pendingEvents(), 0);
    }
}

// The three letters on their grey boxes as the name entry draws them,
// each underlined, the one under the cursor twice, over the backdrop.
SDL_Surface* nameAsDrawn(const std::string& name, int cursor)
{
    SDL_PixelFormat* f = screen->format;
    SDL_Surface* picture =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, f->Rmask, f->Gmask, f->Bmask, 0);
    paintBox(picture, 0, 0, 320, 240, backdrop[0], backdrop[1], backdrop[2]);
    auto blit = [&](SDL_Surface* text, int x, int y) {
        SDL_Rect at;
        at.x = (Sint16)x;
        at.y = (Sint16)y;
        SDL_BlitSurface(text, nullptr, picture, &at);
    };
    for (int i = 0; i < 3; i++) {
        SDL_Surface* letter =
            TTF_RenderText_Shaded(font20, name.substr(i, 1).c_str(), black, lightGrey);
        blit(letter, 105 + 20 * i, 135);
        SDL_FreeSurface(letter);
    }
    SDL_Surface* underscore = TTF_RenderText_Solid(font20, "_", black);
    blit(underscore, 107 + 20 * cursor, 141);
    for (int i = 0; i < 3; i++)
        blit(underscore, 107 + 20 * i, 138);
    SDL_FreeSurface(underscore);
    return picture;
}

// Whether the screen's rectangle around the letters is the picture's.
bool showsName(SDL_Surface* picture)
{
    for (int y = 125; y < 175; y++)
        for (int x = 95; x < 180; x++)
            if (pixelAt(x, y) != surfacePixel(picture, x, y))
                return false;
    return true;
}

// The name entry redraws its whole screen in every pass and waits 15 ms
// after each; in that wait the test reads the screen and gives the next
// input, so every input's effect is seen in the very next picture.
TEST_F(GameOver, TheNameEntryShowsTheLettersAndTheCursor)
{
    struct Step {
        Input input;
        const char* name;
        int cursor;
    };
    const Step steps[] = {
        {press(buttonRight), "   ", 1},   {press(buttonUp), " A ", 1},
        {release(buttonUp), " A ", 1},    {press(buttonLeft), " A ", 0},
        {press(buttonLeft), " A ", 2},    {press(buttonDown), " AZ", 2},
        {press(buttonRight), " AZ", 0},   {press(buttonUp), "AAZ", 0},
        {press(buttonVolumeUp), "AAZ", 0},
    };
    const int n = (int)(sizeof steps / sizeof steps[0]);
    std::string name = "   ";
    int cursor = 0, passes = 0;
    fakeClockOnDelay([&](Uint32 ms) {
        EXPECT_EQ(ms, 15u);
        SCOPED_TRACE(::testing::Message() << "pass " << passes << ": \"" << name << "\", cursor "
                                          << cursor);
        SDL_Surface* picture = nameAsDrawn(name, cursor);
        EXPECT_TRUE(showsName(picture));
        SDL_FreeSurface(picture);
        EXPECT_TRUE(textDrawnAt(font10, "You scored: 55", 105, 70, black));
        EXPECT_TRUE(textDrawnAt(font10, "New high score!", 105, 90, black));
        EXPECT_TRUE(textDrawnAt(font10, "Enter name: ", 105, 110, black));
        EXPECT_TRUE(textDrawnAt(font10, promptWords(promptNameEntry), 105, 205, white));
        if (passes < n) {
            push({steps[passes].input});
            name = steps[passes].name;
            cursor = steps[passes].cursor;
        } else {
            push({press(buttonStart), press(buttonStart)});
        }
        passes++;
    });
    g_score = 55;
    gameOver();
    fakeClockOnDelay(nullptr);
    EXPECT_EQ(passes, n + 1);
    EXPECT_EQ(g_highScorers[5], "AAZ");
    EXPECT_EQ(g_volume, 60);
}

// The START that ends the name entry, or the score shown without a place,
// is not taken for the high-score screen, which waits for one more; the
// volume works on all three screens.
TEST_F(GameOver, TheHighScoreScreenWaitsForAStartOfItsOwn)
{
    struct Case {
        const char* what;
        int score;
    };
    const Case cases[] = {{"after the name entry", 500}, {"after the score without a place", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        endGame(0, c.score,
                {press(buttonVolumeUp), press(buttonStart), release(buttonStart),
                 press(buttonVolumeDown), press(buttonVolumeDown), press(buttonStart),
                 press(buttonVolumeUp)});
        EXPECT_EQ(pendingEvents(), 1) << "the high-score screen ended at the second START";
        EXPECT_EQ(g_volume, 40);
        EXPECT_EQ(g_finished, stateTitleMenu);
        EXPECT_EQ(fs::exists("score.dat"), c.score == 500);
    }
}

// Without a place the screen shows the score over the game-over picture
// and waits for START; no name entry is drawn.
TEST_F(GameOver, AScoreWithoutAPlaceIsShownUntilStart)
{
    int lookedAt = 0;
    onLook([&] {
        lookedAt++;
        EXPECT_TRUE(textDrawnAt(font10, "You scored: 3", 105, 100, black));
        EXPECT_TRUE(textDrawnAt(font10, promptWords(promptContinueNoPlace), 105, 210, white));
        EXPECT_FALSE(textDrawnAt(font10, "New high score!", 105, 90, black));
        EXPECT_EQ(countPixels(screenColour(backdrop[0], backdrop[1], backdrop[2]), 0, 0, 100, 240),
                  100 * 240);
    });
    g_difficulty = 0;
    g_score = 3;
    pushLook();
    push({press(buttonStart), press(buttonStart)});
    gameOver();
    onLook(nullptr);
    EXPECT_EQ(lookedAt, 1);
    EXPECT_FALSE(fs::exists("score.dat"));
}

// The name is kept for the whole run: the next entry starts from it, with
// the cursor back on the first letter.
TEST_F(GameOver, TheNextNameEntryStartsFromTheLastName)
{
    endGame(0, 300, {press(buttonLeft), press(buttonUp), press(buttonLeft), press(buttonDown),
                     press(buttonStart), press(buttonStart)});
    ASSERT_EQ(g_highScorers[0], " ZA");
    endGame(1, 5000, {press(buttonUp), press(buttonStart), press(buttonStart)});
    EXPECT_EQ(g_highScorers[10], "AZA");
    EXPECT_EQ(g_highScorers[0], " ZA");
    EXPECT_EQ(entriesInFile("score.dat"), tables());
}

// Both ways a game ends in play lead here: the clock run out, and L and R
// held together on the pause screen; a score good enough is entered either way.
TEST_F(GameOver, ClockOutAndAbandonedGamesBothReachTheNameEntry)
{
    struct Case {
        const char* what;
        std::vector<Input> inPlay;
        bool clockOut;
    };
    const Case cases[] = {
        // The last frame still takes its one event.
        {"the clock ran out", {press(buttonLeft)}, true},
        {"abandoned from the pause", {press(buttonStart), press(buttonL), press(buttonR)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        startPlayAt(6, 0, 0);
        g_score = 65;
        if (c.clockOut)
            g_startTime = fakeClockNow() - (Uint32)g_time - 1;
        std::vector<Entry> before = tables();
        push(c.inPlay);
        push({press(buttonUp), press(buttonUp), press(buttonStart), press(buttonStart)});
        gameLoop();
        EXPECT_EQ(g_finished, stateTitleMenu);
        EXPECT_EQ(pendingEvents(), 0);
        std::vector<Entry> after = withEntry(before, 4, {"B  ", 65, 6});
        EXPECT_EQ(tables(), after);
        EXPECT_EQ(entriesInFile("score.dat"), after);
    }
}

using GameOverDeathTest = GameOver;

namespace {

std::string savedFile;

// Run as the program leaves: what "score.dat" then holds in place 3.
void reportSavedPlace()
{
    std::vector<Entry> entries = entriesInFile(savedFile);
    if (entries.size() != 20) {
        std::fprintf(stderr, "saved: %d places\n", (int)entries.size());
        return;
    }
    std::fprintf(stderr, "saved: [%s] %d L%d%s\n", entries[3].name.c_str(), entries[3].score,
                 entries[3].level, saveLeftovers(workDir()).empty() ? "" : " and a temporary file");
}

}  // namespace

// The console switched off (the window closed) on the high-score screen
// that follows a name entry: the entry is in the file already.
TEST_F(GameOverDeathTest, TheEntryIsSavedBeforeTheHighScoreScreen)
{
    EXPECT_EXIT(
        {
            removeAtExit(workDir());
            removeAtExit(dir);
            savedFile = workDir() + "/score.dat";
            std::atexit(reportSavedPlace);
            g_score = 77;
            g_level = 9;
            push({press(buttonUp), press(buttonUp), press(buttonUp), press(buttonRight),
                  press(buttonDown), press(buttonStart)});
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            gameOver();
            std::fprintf(stderr, "the high-score screen went on after the window closed\n");
            std::exit(7);
        },
        ::testing::ExitedWithCode(0), "saved: \\[CZ \\] 77 L9\n");
}
