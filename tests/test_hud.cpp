// test_hud.cpp -- the side panel's text: the seconds left and the level,
// then "GO!" or the score panel with the best score of the difficulty,
// compared with the same texts rendered by the font.
#include "harness/harness.h"
#include "harness/spritecheck.h"

#include <string>
#include <vector>

// Checks the panel by pixel comparison: the fixture starts a level, draws the bare panel and keeps
// a copy of the screen, and the helpers lay font-rendered texts over that copy to get the expected
// picture. The table tests set the game's globals, repaint the panel, call one drawing function
// and count differing pixels, so the copy must be taken before the texts are drawn. The last test
// runs whole frames instead and looks for the texts on the screen.
static const SDL_Color black = {0, 0, 0, 0};
static const SDL_Color lightGrey = {0xE5, 0xE5, 0xE5, 0};

struct PanelText {
    TTF_Font* font;
    std::string text;
    int x, y;
    // True renders the text on a filled light grey box, false draws the glyphs alone and leaves
    // the backdrop visible between them.
    bool shaded;
};

// `before` with the texts drawn over it as the panel draws them.
static SDL_Surface* withTexts(SDL_Surface* before, const std::vector<PanelText>& texts)
{
    // A converted copy keeps `before` untouched for later rows and has its pixel format. The
    // caller frees the result.
    SDL_Surface* expected = SDL_ConvertSurface(before, before->format, SDL_SWSURFACE);
    for (const PanelText& t : texts) {
        SDL_Surface* rendered = t.shaded
                                    ? TTF_RenderText_Shaded(t.font, t.text.c_str(), black, lightGrey)
                                    : TTF_RenderText_Solid(t.font, t.text.c_str(), black);
        // Built anew for each text, because SDL_BlitSurface writes the clipped rectangle back into
        // it. The blit ignores its width and height.
        SDL_Rect at = {(Sint16)t.x, (Sint16)t.y, 0, 0};
        SDL_BlitSurface(rendered, nullptr, expected, &at);
        SDL_FreeSurface(rendered);
    }
    return expected;
}

// Pixels of the panel below the clock line that differ from `expected`.
static int panelMismatches(SDL_Surface* before, const std::vector<PanelText>& texts)
{
    SDL_Surface* expected = withTexts(before, texts);
    int mismatches = changedPixels(expected, 240, 90, 80, 150);
    SDL_FreeSurface(expected);
    return mismatches;
}

// Mismatches of one shaded text of the clock line drawn at (x, y).
static int clockLineMismatches(SDL_Surface* before, const std::string& text, int x, int y)
{
    SDL_Surface* rendered = renderedText(font20, text, black, &lightGrey);
    int mismatches = textMismatches(before, rendered, x, y);
    SDL_FreeSurface(rendered);
    return mismatches;
}

class Hud : public ::testing::Test {
protected:
    void SetUp() override
    {
        flushEvents();
        startPlayAt(1);
        drawMenuImage();
        before = copyOfScreen();
    }
    // The globals outlive the fixture, so difficulty and scores are zeroed here for the tests that
    // follow.
    void TearDown() override
    {
        SDL_FreeSurface(before);
        flushEvents();
        g_difficulty = 0;
        g_score = 0;
        for (int& score : g_highScores)
            score = 0;
    }
    // Owned by the fixture; a test that replaces it must free the old copy first, as TearDown
    // frees just the last one.
    SDL_Surface* before = nullptr;
};

TEST_F(Hud, TheClockShowsWholeSecondsAndTheLevelFollowsL)
{
    // The wrong texts are near misses that must not match, which also proves the comparison can
    // fail. 59999 ms must read 59, not a rounded 60, and -20 ms must read 0, not -1.
    const struct {
        int timeLeft, level;
        const char* seconds;
        const char* wrongSeconds;
        const char* levelText;
        const char* wrongLevel;
    } table[] = {
        {59999, 1, "59", "60", "L1", "L 1"},
        {60000, 2, "60", "59", "L2", "L1"},
        {999, 3, "0", "1", "L3", "3"},
        {-20, 12, "0", "-1", "L12", "L11"},
        {80000, 13, "80", "81", "L13", "L3"},
    };
    for (const auto& t : table) {
        g_timeLeft = t.timeLeft;
        g_level = t.level;
        drawMenuImage();
        SDL_FreeSurface(before);
        // Taken after the time and level are set and the panel is repainted, so the previous row's
        // texts are not in it.
        before = copyOfScreen();
        drawLevelText();
        EXPECT_EQ(clockLineMismatches(before, t.seconds, 245, 65), 0) << t.timeLeft << " ms";
        EXPECT_NE(clockLineMismatches(before, t.wrongSeconds, 245, 65), 0) << t.timeLeft << " ms";
        EXPECT_EQ(clockLineMismatches(before, t.levelText, 280, 65), 0) << "level " << t.level;
        EXPECT_NE(clockLineMismatches(before, t.wrongLevel, 280, 65), 0) << "level " << t.level;
    }
}

TEST_F(Hud, GoOrTheScorePanelWithTheBestOfTheDifficulty)
{
    // The rows sit on both sides of the switch: counts 40 and 1 show the word, 0 and -3 the
    // scores.
    const struct {
        const char* what;
        int goWord, difficulty, score;
        std::vector<PanelText> texts;
    } table[] = {
        {"GO! at the start", 40, 0, 0, {{font20, "GO!", 265, 115, true}}},
        {"GO! in its last frame", 1, 1, 500, {{font20, "GO!", 265, 115, true}}},
        {"Normal's best",
         0,
         0,
         0,
         {{font10, "score:", 260, 100, false},
          {font10, "0", 260, 114, false},
          {font10, "high:", 260, 128, false},
          {font10, "5230", 260, 142, false}}},
        {"Hard's best",
         -3,
         1,
         1234,
         {{font10, "score:", 260, 100, false},
          {font10, "1234", 260, 114, false},
          {font10, "high:", 260, 128, false},
          {font10, "777", 260, 142, false}}},
    };
    for (const auto& t : table) {
        g_goWord = t.goWord;
        g_difficulty = t.difficulty;
        g_score = t.score;
        g_highScores[0] = 5230;
        // Second place on Normal, a decoy: indexing by difficulty alone would show 4000 for Hard
        // instead of 777, which sits at index 10 where the Hard table begins.
        g_highScores[1] = 4000;
        g_highScores[10] = 777;
        drawMenuImage();
        drawScoreText();
        EXPECT_EQ(panelMismatches(before, t.texts), 0) << t.what;
    }
}

TEST_F(Hud, TheScorePanelTakesOverInTheFirstFrameWithoutGo)
{
    // Two frames are enough: the first must still show the word and the second must not, so the
    // count has to drop before the text is drawn (2 to 1, then 1 to 0).
    g_goWord = 2;
    g_score = 42;
    playFrame();
    EXPECT_TRUE(shadedTextDrawnAt(font20, "GO!", 265, 115, black, lightGrey));
    EXPECT_FALSE(textDrawnAt(font10, "score:", 260, 100, black));
    playFrame();
    EXPECT_FALSE(shadedTextDrawnAt(font20, "GO!", 265, 115, black, lightGrey));
    EXPECT_TRUE(textDrawnAt(font10, "score:", 260, 100, black));
    EXPECT_TRUE(textDrawnAt(font10, "42", 260, 114, black));
    EXPECT_TRUE(textDrawnAt(font10, "high:", 260, 128, black));
}
