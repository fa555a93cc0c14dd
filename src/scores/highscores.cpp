// highscores.cpp -- the two ten-place tables and "score.dat": 60 lines,
// name, score and level for each of the twenty places, best first. The
// file is read line by line, each line kept to its first scoreLineLimit
// bytes; a save takes in what another game saved since this one read the
// file, by entering this game's new entries into the tables the file then
// holds, as the end of a game enters one.
#include "platform/files.h"
#include "scores/scores.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>
#include <utility>
#include <vector>

static const std::string scoreFile = keptFilePath("score.dat");

namespace {

struct Entry {
    std::string name;
    int score;
    int level;
};

bool operator==(const Entry& a, const Entry& b)
{
    return a.name == b.name && a.score == b.score && a.level == b.level;
}

using Tables = std::vector<Entry>;

}  // namespace

// The tables as "score.dat" held them when this game last read or wrote it.
static Tables tablesInFile(highScorePlaces, Entry{"", 0, 0});

int parseScoreLine(const std::string& line)
{
    long long value = std::strtoll(line.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

// A line the file no longer has reads as empty, so the places after an
// early end keep their start-up values. A line longer than the limit keeps
// its beginning; the rest of it is passed over unread into memory.
static std::string readLine(FILE* in)
{
    std::string line;
    if (!in)
        return line;
    for (int c; (c = getc_unlocked(in)) != EOF && c != '\n';)
        if (line.size() < scoreLineLimit)
            line += (char)c;
    return line;
}

static Tables readTables(FILE* in)
{
    Tables tables;
    for (int i = 0; i < highScorePlaces; i++) {
        std::string name = readLine(in);
        std::string score = readLine(in);
        std::string level = readLine(in);
        tables.push_back({name, parseScoreLine(score), parseScoreLine(level)});
    }
    return tables;
}

static Tables tablesInMemory()
{
    Tables tables;
    for (int i = 0; i < highScorePlaces; i++)
        tables.push_back({g_highScorers[i], g_highScores[i], g_highLevels[i]});
    return tables;
}

static void setEntry(int i, const Entry& e)
{
    g_highScorers[i] = e.name;
    g_highScores[i] = e.score;
    g_highLevels[i] = e.level;
}

void loadHighScores()
{
    FILE* in = openRegularFile(scoreFile.c_str());
    tablesInFile = readTables(in);
    if (in)
        std::fclose(in);
    for (int i = 0; i < highScorePlaces; i++)
        setEntry(i, tablesInFile[(size_t)i]);
}

static void exchangeEntries(int a, int b)
{
    std::swap(g_highScores[a], g_highScores[b]);
    std::swap(g_highScorers[a], g_highScorers[b]);
    std::swap(g_highLevels[a], g_highLevels[b]);
}

// One upward pass carries a new entry from the lowest place to its own:
// above every lower score, below every equal or higher one.
static void carryUp(int best, int lowest)
{
    for (int i = lowest; i > best; i--)
        if (g_highScores[i] > g_highScores[i - 1])
            exchangeEntries(i, i - 1);
}

void sortHighScores()
{
    carryUp(0, 9);
    carryUp(10, 19);
}

// The entries of the table that starts at `best` which this game made
// since it last read or wrote the file: those in memory the file's copy
// lacks, each counted as often as it stands there.
static Tables entriesMadeHere(int best)
{
    Tables memory = tablesInMemory();
    Tables made(memory.begin() + best, memory.begin() + best + 10);
    for (int i = best; i < best + 10; i++) {
        for (size_t k = 0; k < made.size(); k++) {
            if (made[k] == tablesInFile[(size_t)i]) {
                made.erase(made.begin() + (long)k);
                break;
            }
        }
    }
    return made;
}

// Another game saved since this one read the file: its tables stand, and
// this game's new entries go into them as the end of a game enters one,
// into the lowest place when they beat it, carried up by the exchange pass.
static void enterInto(const Tables& onDisk)
{
    Tables normal = entriesMadeHere(0);
    Tables hard = entriesMadeHere(10);
    for (int i = 0; i < highScorePlaces; i++)
        setEntry(i, onDisk[(size_t)i]);
    for (int lowest : {9, 19}) {
        for (const Entry& e : lowest == 9 ? normal : hard) {
            if (e.score > g_highScores[lowest]) {
                setEntry(lowest, e);
                sortHighScores();
            }
        }
    }
}

static std::string tablesAsText()
{
    std::ostringstream text;
    for (int i = 0; i < highScorePlaces; i++)
        text << g_highScorers[i] << '\n' << g_highScores[i] << '\n' << g_highLevels[i] << '\n';
    return text.str();
}

void saveHighScores()
{
    bool readNow = false;
    Tables onDisk;
    Replacement saved = replaceFile(scoreFile.c_str(), [&](FILE* current) {
        onDisk = readTables(current);
        readNow = true;
        if (!(onDisk == tablesInFile))
            enterInto(onDisk);
        return tablesAsText();
    });
    if (saved.failure == 0)
        tablesInFile = tablesInMemory();
    else if (readNow)
        tablesInFile = onDisk;
    if (saved.failure != 0)
        std::fprintf(stderr, "colourtilt: cannot save the high scores to \"%s\": %s\n", scoreFile.c_str(),
                     failureText(saved.failure).c_str());
    else if (saved.inPlace)
        std::fprintf(stderr,
                     "colourtilt: the folder of \"%s\" takes no new file, so the high scores were "
                     "written over it in place: this save was not crash-safe\n",
                     scoreFile.c_str());
    sync();
}
