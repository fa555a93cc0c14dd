// scores.h -- the two high-score tables, their file, and the entry a game
// over makes in them. Nothing here draws: the game-over and high-score
// screens are in ui/.
#pragma once

#include "state/globals.h"

#include <string>

// highscores.cpp -- the tables and "score.dat".

// Called once by startUp, after initScreen: fills the tables from "score.dat".
void loadHighScores();
// Called by commitEntry after a new entry is written into a lowest place:
// one upward exchange pass over each table.
void sortHighScores();
// Called by commitEntry after sortHighScores: rewrites "score.dat" whole.
// If another game saved since this one read the file, this game's new
// entries go into the tables the file holds now, and those are written
// (and kept in memory). A save that cannot be made leaves the old file as
// it was and says why on standard error.
void saveHighScores();
// The longest line the file is read with, in bytes; the rest of a longer
// line is passed over.
const size_t scoreLineLimit = 4096;
// The number on a score or level line: leading blanks and a sign allowed,
// stops at the first non-digit, 0 without digits, clamped to 32 bits.
int parseScoreLine(const std::string& line);

// newentry.cpp -- the entry a game over makes.

// Called by gameOver: true when g_score beats the lowest place of the table
// of the difficulty played (a score equal to it earns nothing).
bool scoreEarnsPlace();
// Called by gameOver after the name entry: g_nameChars, g_score and
// g_level into that lowest place, carried up and saved.
void commitEntry();
