// newentry.cpp -- the entry a game over makes in the table of the
// difficulty played: whether the score earns a place, and the name, score
// and level put into the lowest place, carried up and saved. Called by the
// game-over screen (ui/gameover.cpp).
#include "scores/scores.h"

// The lowest place of the table of the difficulty just played.
static int lowestPlace()
{
    return g_difficulty == 0 ? 9 : 19;
}

bool scoreEarnsPlace()
{
    return g_score > g_highScores[lowestPlace()];
}

void commitEntry()
{
    int place = lowestPlace();
    g_highScorers[place] = std::string(g_nameChars, 3);
    g_highScores[place] = g_score;
    g_highLevels[place] = g_level;
    sortHighScores();
    saveHighScores();
}
