// highscores.cpp -- the two ten-place tables and "score.dat": 60 lines,
// name, score and level for each of the twenty places, best first.
#include "platform/platform.h"
#include "scores/scores.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <utility>

static const char* scoreFile = "score.dat";
static const char* scoreFileBeingWritten = "score.dat.tmp";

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
// early end keep their start-up values.
static std::string readLine(std::istream& in)
{
    std::string line;
    if (!std::getline(in, line))
        line.clear();
    return line;
}

void loadHighScores()
{
    std::ifstream in(scoreFile);
    for (int i = 0; i < highScorePlaces; i++) {
        std::string name = readLine(in);
        std::string score = readLine(in);
        std::string level = readLine(in);
        g_highScorers[i] = name;
        g_highScores[i] = parseScoreLine(score);
        g_highLevels[i] = parseScoreLine(level);
    }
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

static std::string tablesAsText()
{
    std::ostringstream text;
    for (int i = 0; i < highScorePlaces; i++)
        text << g_highScorers[i] << '\n' << g_highScores[i] << '\n' << g_highLevels[i] << '\n';
    return text.str();
}

static bool writeAll(int fd, const std::string& text)
{
    const char* next = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= (size_t)written;
    }
    return true;
}

// The errno of a failed step, never 0.
static int failureCode()
{
    return errno != 0 ? errno : EIO;
}

// The new tables go to a file beside the old one, which is replaced only
// once they are safely on the medium: a crash mid-save keeps one whole
// table. Returns 0, or the errno of the step that failed.
static int writeScoreFile(const std::string& text)
{
    errno = 0;
    int fd = open(scoreFileBeingWritten, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return failureCode();
    int failure = 0;
    if (!writeAll(fd, text) || fsync(fd) != 0)
        failure = failureCode();
    if (close(fd) != 0 && failure == 0)
        failure = failureCode();
    if (failure == 0 && rename(scoreFileBeingWritten, scoreFile) != 0)
        failure = failureCode();
    if (failure != 0)
        unlink(scoreFileBeingWritten);
    return failure;
}

void saveHighScores()
{
    int failure = writeScoreFile(tablesAsText());
    if (failure != 0)
        std::fprintf(stderr, "colourtilt: cannot save the high scores to \"%s\": %s\n", scoreFile,
                     std::strerror(failure));
    sync();
}
