// fuzz_scores.cpp -- libFuzzer harness of the score.dat reader. Any bytes
// written as score.dat must load into tables that follow the file line by
// line: each name as its line stands, each number read as the game reads
// it (leading blanks and a sign, digits up to the first other character, 0
// without digits, clamped to 32 bits), the places after an early end empty
// and 0, nothing after line 60, and of a line longer than 4,096 bytes only
// its first 4,096. Whatever loaded must then save as 60 lines
// and load back the same. The working folder, and the file written and
// read back whole, are the test kit's (tests/kit/files.h).
#include "kit/files.h"
#include "scores/scores.h"
#include "state/globals.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game's file lives in a directory of the harness's own; libFuzzer's
// corpus, dictionary and crash files stay relative to where it was started.
std::string runDir;
std::string startDir;

const size_t longestLine = 4096;

[[noreturn]] void fault(const std::string& what, int place)
{
    std::fprintf(stderr, "fuzz_scores: %s (place %d)\n", what.c_str(), place);
    std::abort();
}

// The lines as the game reads them: a last line without its line feed
// still counts; past the end every line reads as empty; a long line keeps
// its first 4,096 bytes.
std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines = splitLines(bytes);
    for (std::string& line : lines)
        line.resize(std::min(line.size(), longestLine));
    lines.resize(std::max<size_t>(lines.size(), 3 * highScorePlaces));
    return lines;
}

// The number of a line, worked out apart from the game's reader. The line
// is read as a C string, so it ends at a NUL byte.
int numberOf(const std::string& line)
{
    size_t i = 0;
    auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (i < line.size() && isBlank(line[i]))
        i++;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-'))
        negative = line[i++] == '-';
    long long value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; i++)
        if (value <= (long long)INT_MAX + 1)
            value = value * 10 + (line[i] - '0');
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

void spoilTables()
{
    for (int i = 0; i < highScorePlaces; i++) {
        g_highScorers[i] = "stale";
        g_highScores[i] = 424242;
        g_highLevels[i] = -424242;
    }
}

}  // namespace

// saveHighScores ends with sync(), which would flush every file system of
// the machine thousands of times a second; the files here live in memory.
extern "C" void __wrap_sync(void)
{
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    try {
        runDir = makeScratchDir("colourtilt-fuzz", fs::exists("/dev/shm") ? "/dev/shm" : "");
    } catch (const std::exception& e) {
        fault(e.what(), -1);
    }
    startDir = fs::current_path().string();
    removeAtExit(runDir);
    return 0;
}

static void checkInput(const uint8_t* data, size_t size)
{
    if (!writeFile("score.dat", std::string((const char*)data, size)))
        fault("cannot write score.dat for the input", -1);
    spoilTables();
    loadHighScores();

    std::vector<std::string> lines = linesOf(std::string((const char*)data, size));
    for (int i = 0; i < highScorePlaces; i++) {
        if (g_highScorers[i] != lines[(size_t)(3 * i)])
            fault("the name is not its line", i);
        if (g_highScores[i] != numberOf(lines[(size_t)(3 * i + 1)]))
            fault("the score is not its line's number", i);
        if (g_highLevels[i] != numberOf(lines[(size_t)(3 * i + 2)]))
            fault("the level is not its line's number", i);
    }

    std::vector<std::string> names(g_highScorers, g_highScorers + highScorePlaces);
    std::vector<int> scores(g_highScores, g_highScores + highScorePlaces);
    std::vector<int> levels(g_highLevels, g_highLevels + highScorePlaces);
    saveHighScores();
    std::string saved = readFile("score.dat");
    if (std::count(saved.begin(), saved.end(), '\n') != 3 * highScorePlaces)
        fault("the saved file is not 60 lines", -1);
    spoilTables();
    loadHighScores();
    for (int i = 0; i < highScorePlaces; i++)
        if (g_highScorers[i] != names[(size_t)i] || g_highScores[i] != scores[(size_t)i] ||
            g_highLevels[i] != levels[(size_t)i])
            fault("the tables did not load back as they were saved", i);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (chdir(runDir.c_str()) != 0)
        fault("cannot enter the working directory", -1);
    checkInput(data, size);
    if (chdir(startDir.c_str()) != 0)
        fault("cannot go back to the starting directory", -1);
    return 0;
}
