// highscores.cpp -- the two ten-place tables and "score.dat": 60 lines,
// name, score and level for each of the twenty places, best first. The
// file is read line by line, each line kept to its first scoreLineLimit
// bytes, and no further than scoreFileLimit bytes in all; a save takes in
// what another game saved since this one read the file, by entering this
// game's new entries into the tables the file then holds, as the end of a
// game enters one, and with them what this game read that the file lost
// since without a better score (removed, cut short, edited). A save that
// another game's lock holds off is made at the next save or on the way out.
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
// The last save found the lock held by another game: what it would have
// written is still only in memory.
static bool savePutOff = false;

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
// its beginning; the rest of it is passed over unread into memory. Each
// byte read uses up one of `left`: where they run out, the file has ended.
static std::string readLine(FILE* in, size_t& left)
{
    std::string line;
    if (!in)
        return line;
    for (int c; left > 0 && (c = getc_unlocked(in)) != EOF;) {
        left--;
        if (c == '\n')
            break;
        if (line.size() < scoreLineLimit)
            line += (char)c;
    }
    return line;
}

static Tables readTables(FILE* in)
{
    Tables tables;
    size_t left = scoreFileLimit;
    for (int i = 0; i < highScorePlaces; i++) {
        std::string name = readLine(in, left);
        std::string score = readLine(in, left);
        std::string level = readLine(in, left);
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

// The entries of the table that starts at `best` in `tables` which `than`
// lacks, each counted as often as it stands there more.
static Tables missingFrom(const Tables& tables, const Tables& than, int best)
{
    Tables missing(tables.begin() + best, tables.begin() + best + 10);
    for (int i = best; i < best + 10; i++) {
        for (size_t k = 0; k < missing.size(); k++) {
            if (missing[k] == than[(size_t)i]) {
                missing.erase(missing.begin() + (long)k);
                break;
            }
        }
    }
    return missing;
}

// A place never filled, as a file that ends early reads.
static bool isEmptyPlace(const Entry& e)
{
    return e.name.empty() && e.score == 0 && e.level == 0;
}

// An entry goes in as the end of a game enters one: into the lowest place
// when it beats the entry there (an equal score stays out) or that place
// was never filled, then the exchange pass carries it up.
static void enterEntry(int lowest, const Entry& e)
{
    Entry there = {g_highScorers[lowest], g_highScores[lowest], g_highLevels[lowest]};
    if (e.score > there.score || isEmptyPlace(there)) {
        setEntry(lowest, e);
        sortHighScores();
    }
}

// Another game saved since this one read the file (or the file was removed,
// cut short or edited): the file's tables stand, and into them go, as the
// end of a game enters one, first what this game read there that the file
// has lost since (an entry pushed out by better ones stays out), then the
// entries this game made.
static void enterInto(const Tables& onDisk)
{
    Tables memory = tablesInMemory();
    Tables arriving[2];
    for (int t = 0; t < 2; t++) {
        for (const Entry& e : missingFrom(tablesInFile, onDisk, 10 * t))
            if (!isEmptyPlace(e))
                arriving[t].push_back(e);
        Tables made = missingFrom(memory, tablesInFile, 10 * t);
        arriving[t].insert(arriving[t].end(), made.begin(), made.end());
    }
    for (int i = 0; i < highScorePlaces; i++)
        setEntry(i, onDisk[(size_t)i]);
    for (int t = 0; t < 2; t++)
        for (const Entry& e : arriving[t])
            enterEntry(10 * t + 9, e);
}

static std::string tablesAsText()
{
    std::ostringstream text;
    for (int i = 0; i < highScorePlaces; i++)
        text << g_highScorers[i] << '\n' << g_highScores[i] << '\n' << g_highLevels[i] << '\n';
    return text.str();
}

// One save: the tables merged with the file as it stands under the lock,
// and written. The tables in memory end as written.
static Replacement saveTables(int patience)
{
    bool readNow = false;
    Tables onDisk;
    Replacement saved = replaceFile(scoreFile.c_str(), [&](FILE* current) {
        onDisk = readTables(current);
        readNow = true;
        if (!(onDisk == tablesInFile))
            enterInto(onDisk);
        return tablesAsText();
    }, patience);
    if (saved.failure == 0)
        tablesInFile = tablesInMemory();
    else if (readNow)
        tablesInFile = onDisk;
    return saved;
}

static void reportSave(const Replacement& saved)
{
    if (saved.failure != 0)
        std::fprintf(stderr, "colourtilt: cannot save the high scores to \"%s\": %s\n", scoreFile.c_str(),
                     saved.reason.c_str());
    else if (saved.inPlace)
        std::fprintf(stderr,
                     "colourtilt: the folder of \"%s\" takes no new file, so the high scores were "
                     "written over it in place: this save was not crash-safe\n",
                     scoreFile.c_str());
}

void saveHighScores()
{
    Replacement saved = saveTables(lockPatience);
    savePutOff = saved.failure == lockHeld;
    if (savePutOff)
        std::fprintf(stderr,
                     "colourtilt: the high scores will be saved to \"%s\" when the lock is free: %s\n",
                     scoreFile.c_str(), saved.reason.c_str());
    else
        reportSave(saved);
    sync();
}

void savePutOffHighScores()
{
    if (!savePutOff)
        return;
    savePutOff = false;
    reportSave(saveTables(lockPatienceLeaving));
    sync();
}
