// saver.cpp -- the save helper of the crash tests. In its working
// directory it loads the tables from score.dat, enters a new best score as
// the end of a game does, and saves with the game's own saveHighScores.
// The system calls of the save are wrapped at link time (--wrap=open,
// mkostemp, fchmod, write, fsync, close, rename, unlink, sync), so that a
// test can end the program or make one call fail at any step of the save:
//
//   stress_saver save [--short-writes]       save once
//   stress_saver trace [--short-writes]      save once, then print the calls made
//   stress_saver crash-before K [...]        _exit(70) just before call K (from 0)
//   stress_saver crash-after K [...]         _exit(71) just after call K
//   stress_saver fail K [...]                call K fails with EIO
//   stress_saver loop                        save the new tables and the old in
//                                            turn until killed
//   stress_saver games NAME N FIRST          end N games one after another, as
//                                            one run of the game: game k scores
//                                            FIRST + 2k, on Normal for even k and
//                                            Hard for odd, and enters NAME-k where
//                                            it earns a place; after each save,
//                                            prints "lost NAME-k" if the file has
//                                            neither the entry nor ten better
//   stress_saver turns NAME SCORE [NAME SCORE ...]
//                                            print "read" once score.dat is
//                                            loaded; then for each pair, once
//                                            SIGUSR1 comes, end a game on Normal
//                                            with that score as gameOver does
//                                            (the entry, at level 1, only where
//                                            it beats the lowest place, then
//                                            the save) and print "turn K"; so
//                                            that a test can act between turns
//
// --short-writes lets every write take at most 16 bytes, so that a save
// takes many writes and a crash can fall between them.
#include "scores/scores.h"
#include "state/globals.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

extern "C" {
int __real_open(const char* path, int flags, ...);
int __real_mkostemp(char* pattern, int flags);
int __real_fchmod(int fd, mode_t mode);
ssize_t __real_write(int fd, const void* buffer, size_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);
void __real_sync(void);
}

namespace {

enum Mode { justSave, trace, crashBefore, crashAfter, failCall, loop, games, turns } mode = justSave;
long target = -1;
// The games mode's name, number of games and first score.
std::string gamesName;
long gameCount = 0, firstScore = 0;
bool shortWrites = false;
bool inSave = false;
// The turns mode's games, by name and score.
std::vector<std::pair<std::string, int>> turnGames;

long calls = 0;
std::vector<std::string> callNames;
bool crashAfterThis = false;

// Every wrapped call of a save passes here first; true: it must fail.
bool beforeCall(const char* name)
{
    if (!inSave)
        return false;
    long k = calls++;
    if (mode == trace)
        callNames.push_back(name);
    if (k != target)
        return false;
    if (mode == crashBefore)
        _exit(70);
    if (mode == crashAfter)
        crashAfterThis = true;
    return mode == failCall;
}

void afterCall()
{
    if (crashAfterThis)
        _exit(71);
}

template <typename Result>
Result failWith(Result value)
{
    errno = EIO;
    return value;
}

// The new best score, as gameOver enters it: into the lowest place, then
// carried up by the exchange pass.
void enterNewBest()
{
    g_highScorers[9] = "NEW";
    g_highScores[9] = g_highScores[0] + 1000;
    g_highLevels[9] = 7;
    sortHighScores();
}

void save()
{
    inSave = true;
    saveHighScores();
    inSave = false;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: stress_saver save|trace|loop|crash-before K|crash-after K|fail K "
                         "[--short-writes] | games NAME N FIRST | turns NAME SCORE [NAME SCORE ...]\n");
    std::exit(2);
}

void readArguments(int argc, char** argv)
{
    if (argc < 2)
        usage();
    std::string m = argv[1];
    int next = 2;
    if (m == "save") {
        mode = justSave;
    } else if (m == "trace") {
        mode = trace;
    } else if (m == "loop") {
        mode = loop;
    } else if (m == "games") {
        if (argc != 5)
            usage();
        mode = games;
        gamesName = argv[2];
        gameCount = std::atol(argv[3]);
        firstScore = std::atol(argv[4]);
        next = 5;
    } else if (m == "turns") {
        if (argc < 4 || argc % 2 != 0)
            usage();
        mode = turns;
        for (int k = 2; k < argc; k += 2)
            turnGames.push_back({argv[k], std::atoi(argv[k + 1])});
        next = argc;
    } else if (m == "crash-before" || m == "crash-after" || m == "fail") {
        if (argc < 3)
            usage();
        mode = m == "fail" ? failCall : m == "crash-before" ? crashBefore : crashAfter;
        target = std::atol(argv[2]);
        next = 3;
    } else {
        usage();
    }
    for (; next < argc; next++) {
        if (std::string(argv[next]) == "--short-writes")
            shortWrites = true;
        else
            usage();
    }
}

}  // namespace

extern "C" int __wrap_open(const char* path, int flags, ...)
{
    mode_t permissions = 0;
    if (flags & O_CREAT) {
        va_list rest;
        va_start(rest, flags);
        permissions = (mode_t)va_arg(rest, int);
        va_end(rest);
    }
    if (beforeCall("open"))
        return failWith(-1);
    int fd = __real_open(path, flags, permissions);
    afterCall();
    return fd;
}

extern "C" int __wrap_mkostemp(char* pattern, int flags)
{
    if (beforeCall("mkostemp"))
        return failWith(-1);
    int fd = __real_mkostemp(pattern, flags);
    afterCall();
    return fd;
}

extern "C" int __wrap_fchmod(int fd, mode_t mode)
{
    if (beforeCall("fchmod"))
        return failWith(-1);
    int result = __real_fchmod(fd, mode);
    afterCall();
    return result;
}

extern "C" ssize_t __wrap_write(int fd, const void* buffer, size_t size)
{
    if (beforeCall("write"))
        return failWith((ssize_t)-1);
    if (shortWrites && size > 16)
        size = 16;
    ssize_t written = __real_write(fd, buffer, size);
    afterCall();
    return written;
}

extern "C" int __wrap_fsync(int fd)
{
    if (beforeCall("fsync"))
        return failWith(-1);
    int result = __real_fsync(fd);
    afterCall();
    return result;
}

extern "C" int __wrap_close(int fd)
{
    bool fail = beforeCall("close");
    // A failed close has still released the descriptor, as on Linux.
    int result = __real_close(fd);
    afterCall();
    return fail ? failWith(-1) : result;
}

extern "C" int __wrap_rename(const char* from, const char* to)
{
    if (beforeCall("rename"))
        return failWith(-1);
    int result = __real_rename(from, to);
    afterCall();
    return result;
}

extern "C" int __wrap_unlink(const char* path)
{
    if (beforeCall("unlink"))
        return failWith(-1);
    int result = __real_unlink(path);
    afterCall();
    return result;
}

extern "C" void __wrap_sync(void)
{
    // sync() cannot fail; it can only be crashed around.
    beforeCall("sync");
    __real_sync();
    afterCall();
}

// The entry in the file, or ten better in its table, as nothing else may
// push it out.
bool keptInFile(const std::string& name, int score, int best)
{
    std::ifstream in("score.dat");
    std::string line[3];
    int better = 0;
    for (int i = 0; i < highScorePlaces && std::getline(in, line[0]) && std::getline(in, line[1]) &&
                    std::getline(in, line[2]);
         i++) {
        if (i < best || i >= best + 10)
            continue;
        if (line[0] == name && std::atoi(line[1].c_str()) == score)
            return true;
        better += std::atoi(line[1].c_str()) > score;
    }
    return better == 10;
}

// Game after game, as the end of each enters a place it earns.
void endGames()
{
    for (long k = 0; k < gameCount; k++) {
        int lowest = k % 2 == 0 ? 9 : 19;
        int score = (int)(firstScore + 2 * k);
        std::string name = gamesName + "-" + std::to_string(k);
        if (score <= g_highScores[lowest])
            continue;
        g_highScorers[lowest] = name;
        g_highScores[lowest] = score;
        g_highLevels[lowest] = 1;
        sortHighScores();
        saveHighScores();
        if (!keptInFile(name, score, lowest - 9))
            std::printf("lost %s\n", name.c_str());
    }
}

// One game after another, each once the test says so.
void takeTurns()
{
    sigset_t go;
    sigemptyset(&go);
    sigaddset(&go, SIGUSR1);
    std::printf("read\n");
    std::fflush(stdout);
    for (size_t k = 0; k < turnGames.size(); k++) {
        int given;
        sigwait(&go, &given);
        const auto& [name, score] = turnGames[k];
        if (score > g_highScores[9]) {
            g_highScorers[9] = name;
            g_highScores[9] = score;
            g_highLevels[9] = 1;
            sortHighScores();
            saveHighScores();
        }
        std::printf("turn %zu\n", k + 1);
        std::fflush(stdout);
    }
}

int main(int argc, char** argv)
{
    readArguments(argc, argv);
    if (mode == turns) {
        // Held for sigwait from the start, so that none comes too early.
        sigset_t go;
        sigemptyset(&go);
        sigaddset(&go, SIGUSR1);
        sigprocmask(SIG_BLOCK, &go, nullptr);
    }
    loadHighScores();
    if (mode == turns) {
        takeTurns();
        return 0;
    }
    if (mode == games) {
        endGames();
        return 0;
    }
    if (mode == loop) {
        std::vector<std::string> names(g_highScorers, g_highScorers + highScorePlaces);
        std::vector<int> scores(g_highScores, g_highScores + highScorePlaces);
        std::vector<int> levels(g_highLevels, g_highLevels + highScorePlaces);
        std::printf("saving\n");
        std::fflush(stdout);
        for (;;) {
            enterNewBest();
            save();
            for (int i = 0; i < highScorePlaces; i++) {
                g_highScorers[i] = names[(size_t)i];
                g_highScores[i] = scores[(size_t)i];
                g_highLevels[i] = levels[(size_t)i];
            }
            save();
        }
    }
    enterNewBest();
    save();
    if (mode == trace)
        for (const std::string& name : callNames)
            std::printf("%s\n", name.c_str());
    return 0;
}
