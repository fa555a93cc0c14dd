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
// (and kept in memory); so do the entries this game read that the file
// has lost since without ten better (the file removed or cut short). A
// save that cannot be made leaves the old file as it was and says why on
// standard error; one that finds the lock held by another game says that
// it is put off, and the next save or the way out makes it.
void saveHighScores();
// Called on every way out of the program (main names it to saveOnLeaving):
// the save that a held lock put off, if there is one; a lock still held
// then fails it, with a line that says so.
void savePutOffHighScores();
// The longest line the file is read with, in bytes; the rest of a longer
// line is passed over.
const size_t scoreLineLimit = 4096;
// The most of the file that is read, in bytes: where they end, so does the
// file. A table the game writes takes 60 lines of at most scoreLineLimit
// bytes (240 KiB); there is room past that for names of megabytes, which
// are passed over, while a file of gigabytes is never read through.
const size_t scoreFileLimit = 16u << 20;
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
