// files.cpp -- regular files read without blocking, the game's data files
// opened so for the libraries, the standard streams made whole, and a file
// replaced whole beside itself under a lock that a save waits for a second
// at most; see files.h.
#include "platform/files.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// More links than this in a row are taken for a loop, as the system does.
static const int mostLinks = 40;
// A fresh file's mode before the umask, as the game has always made it.
static const mode_t newFileMode = 0644;
// How often a save that waits for the lock looks at the clock and for the
// player's close, in ms.
static const int lockLookEvery = 10;

using Clock = std::chrono::steady_clock;

static std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

static std::string nameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

static bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens path (through links) only if it is a regular file, and only the
// file that was looked at: a FIFO or a device is never opened, and
// O_NONBLOCK keeps even a FIFO swapped in at that moment from waiting.
static int openRegular(const std::string& path, int flags, struct stat& found)
{
    struct stat looked;
    if (stat(path.c_str(), &looked) != 0)
        return -1;
    if (!S_ISREG(looked.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (fstat(fd, &found) != 0 || !S_ISREG(found.st_mode) || !sameFile(found, looked)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

void openMissingStandardStreams()
{
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free number, which is this one: those below are open.
        int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened > fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

FILE* openRegularFile(const char* path)
{
    struct stat found;
    int fd = openRegular(path, O_RDONLY, found);
    if (fd < 0)
        return nullptr;
    FILE* file = fdopen(fd, "r");
    if (!file)
        close(fd);
    return file;
}

std::string failureText(int failure)
{
    return failure == notRegularFile ? "not a regular file" : std::strerror(failure);
}

// The errno of a failed step, never 0.
static int failureCode()
{
    return errno != 0 ? errno : EIO;
}

// A data file is held by its name only (O_PATH): nothing is opened for
// reading, no device's driver is ever reached, and the library's own open
// is the file's only reader. A system without O_PATH opens it for reading.
#ifdef O_PATH
static const int dataFileFlags = O_PATH;
#else
static const int dataFileFlags = O_RDONLY;
#endif

// The name by which a library opens the very file held: its descriptor's
// under /proc, where that names the same file, else its path.
static std::string nameOfOpenFile(int fd, const struct stat& found, const char* path)
{
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    struct stat named;
    if (stat(self.c_str(), &named) == 0 && sameFile(named, found))
        return self;
    return path;
}

DataFile::DataFile(const char* path)
{
    struct stat found;
    errno = 0;
    fd = openRegular(path, dataFileFlags, found);
    if (fd < 0) {
        failure = errno == EINVAL ? notRegularFile : failureCode();
        return;
    }
    name = nameOfOpenFile(fd, found, path);
}

DataFile::~DataFile()
{
    if (fd >= 0)
        close(fd);
}

// The file a chain of links ends at, so that a save lands beside it and
// the links stay links; a link to a file not yet made names that file.
// Returns 0 or an errno.
static int followLinks(const std::string& path, std::string& file)
{
    file = path;
    for (int hop = 0; hop <= mostLinks; hop++) {
        struct stat s;
        if (lstat(file.c_str(), &s) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(s.st_mode))
            return 0;
        std::string target(4096, '\0');
        ssize_t n = readlink(file.c_str(), &target[0], target.size());
        if (n < 0)
            return errno;
        if ((size_t)n >= target.size())
            return ENAMETOOLONG;
        target.resize((size_t)n);
        file = target[0] == '/' ? target : folderOf(file) + "/" + target;
    }
    return ELOOP;
}

// Where a save of `file` stands while it runs: the lock held, the old
// file open (when there is one), the fresh file being written.
struct Save {
    std::string file;
    std::string lockName;    // the lock file's path, beside the file
    Clock::time_point lockDeadline;  // the end of the save's try for the lock
    bool fileThere = false;  // the file as it stood before the lock was taken
    struct stat fileStat {};
    std::string lockTrouble; // what failed the save, where the lock did
    int lockDenied = 0;      // the errno of a lock this player may not open for writing
    int lock = -1;           // the lock file; -1 where the folder takes none
    int old = -1;            // the old file, open for reading (and locked without a lock file)
    struct stat oldStat {};  // valid while old >= 0
    bool lockFileMade = false;
    std::string fresh;       // the fresh file's name, once made
    int freshFd = -1;
};

static bool cannotCreateHere(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// What tells a save that waits for the lock that the player asked to leave.
static bool (*closeWaiting)() = nullptr;

void answerCloseWhileWaiting(bool (*asked)())
{
    closeWaiting = asked;
}

// Time's up, or the player asked to leave.
static bool stopWaiting(Clock::time_point deadline)
{
    return Clock::now() >= deadline || (closeWaiting && closeWaiting());
}

// Takes the lock on fd, trying again every lockLookEvery ms until the
// deadline at most, and looking for the player's close between the tries.
// Returns 0, lockHeld, or an errno.
static int waitForLock(int fd, Clock::time_point deadline)
{
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return errno;
        if (stopWaiting(deadline))
            return lockHeld;
        std::this_thread::sleep_for(std::chrono::milliseconds(lockLookEvery));
    }
}

// A failure of the lock's own, named in the reason the save gives.
static int lockFailure(Save& save, int failure, const std::string& trouble)
{
    save.lockTrouble = "\"" + save.lockName + "\" " + trouble;
    return failure;
}

static int lockFailure(Save& save, int error)
{
    save.lockTrouble = "\"" + save.lockName + "\": " + std::strerror(error);
    return error;
}

// What a thing that is not a regular file is, for the reason a save gives.
static std::string kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISDIR(mode))
        return "a directory that is not empty";
    return "a device";
}

// One try at the lock file did not settle it: another game made or
// replaced it at that moment, or it may not be written yet.
static const int tryAgain = -100;

// A lock file the save made takes the mode of the file it guards, and may
// always be read and written by its owner, then that file's owner and group
// where the process may give them (root may; a player may give a group of
// their own). Beside a file not yet made it keeps the mode every new file
// of the game gets, as that file will.
static void takeFileMode(const Save& save)
{
    if (!save.fileThere)
        return;
    const struct stat& was = save.fileStat;
    if (fchown(save.lock, was.st_uid, was.st_gid) != 0 && fchown(save.lock, (uid_t)-1, was.st_gid) != 0) {
        // The group stays the player's own: only the process's own may be given.
    }
    mode_t wanted = (was.st_mode & 0666) | 0600;
    struct stat made;
    if (fstat(save.lock, &made) == 0 && (made.st_mode & 07777) != wanted)
        fchmod(save.lock, wanted);
}

// Makes the lock file where nothing stands. A folder that takes no new
// file leaves it unmade, and the save goes on without.
static int makeLockFile(Save& save)
{
    int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    save.lock = open(save.lockName.c_str(), flags, newFileMode);
    if (save.lock >= 0) {
        takeFileMode(save);
        return 0;
    }
    if (errno == EEXIST)
        return tryAgain;
    return cannotCreateHere(errno) ? 0 : lockFailure(save, errno);
}

// Opens the lock file that stands there, for writing, only if it is still
// the regular file that was looked at.
static int openStandingLock(Save& save, const struct stat& there)
{
    save.lock = open(save.lockName.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (save.lock < 0) {
        int error = errno;
        // Another game may be making it at this moment, before its mode is given.
        if (error == EACCES || error == EPERM) {
            save.lockDenied = error;
            return tryAgain;
        }
        // Changed since it was looked at.
        if (error == ENOENT || error == ELOOP || error == EISDIR || error == ENXIO)
            return tryAgain;
        return lockFailure(save, error);
    }
    struct stat opened;
    if (fstat(save.lock, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, there))
        return tryAgain;
    return 0;
}

// One try at the lock file beside the file: opened where it stands, made
// where nothing does. A link there is never followed: it goes, as does an
// empty directory, and the game's own lock takes its place.
static int openLockFile(Save& save)
{
    const char* name = save.lockName.c_str();
    struct stat there;
    if (lstat(name, &there) != 0)
        return errno == ENOENT ? makeLockFile(save) : lockFailure(save, errno);
    if (S_ISREG(there.st_mode))
        return openStandingLock(save, there);
    if (S_ISLNK(there.st_mode)) {
        if (unlink(name) != 0 && errno != ENOENT)
            return lockFailure(save, errno);
        return makeLockFile(save);
    }
    if (S_ISDIR(there.st_mode) && rmdir(name) == 0)
        return makeLockFile(save);
    if (S_ISDIR(there.st_mode) && errno != ENOTEMPTY && errno != EEXIST)
        return lockFailure(save, errno);
    return lockFailure(save, notRegularFile, "is " + kindOf(there.st_mode) + ", not a regular file");
}

// The lock file that was locked still stands under its name: a lock
// another save replaced (a planted link) or removed guards nothing.
static bool stillInPlace(const Save& save)
{
    struct stat named, held;
    return lstat(save.lockName.c_str(), &named) == 0 && fstat(save.lock, &held) == 0 &&
           sameFile(named, held);
}

// The lock beside the file, taken by save.lockDeadline. A folder that
// takes no lock file leaves save.lock at -1.
static int takeLock(Save& save)
{
    const Clock::time_point deadline = save.lockDeadline;
    for (;;) {
        save.lockDenied = 0;
        int failure = openLockFile(save);
        if (failure == 0 && save.lock >= 0) {
            failure = waitForLock(save.lock, deadline);
            if (failure == 0 && stillInPlace(save)) {
                save.lockFileMade = true;
                return 0;
            }
            if (failure == lockHeld)
                return lockFailure(save, lockHeld, "is held by another game");
            if (failure != 0)
                return lockFailure(save, failure);
            failure = tryAgain;
        }
        if (failure != tryAgain)
            return failure;
        if (save.lock >= 0)
            close(save.lock);
        save.lock = -1;
        if (stopWaiting(deadline)) {
            // A lock this player may not write stays so; else it kept changing hands.
            if (save.lockDenied != 0)
                return lockFailure(save, save.lockDenied);
            return lockFailure(save, lockHeld, "is held by another game");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(lockLookEvery));
    }
}

// The old file, opened once the lock is held, so that it is the file the
// last save left. Without a lock file the old file itself is locked: such
// a folder is only ever saved by writing over that file, which keeps it.
static int openOldFile(Save& save)
{
    save.old = openRegular(save.file, O_RDONLY, save.oldStat);
    if (save.old < 0) {
        if (errno == EINVAL)
            return notRegularFile;
        if (errno != ENOENT)
            return errno;
        // No file, and a folder that takes no lock file takes no new file either.
        return save.lockFileMade ? 0 : EACCES;
    }
    if (save.lockFileMade)
        return 0;
    int failure = waitForLock(save.old, save.lockDeadline);
    if (failure == lockHeld)
        save.lockTrouble = "\"" + save.file + "\" is held by another game";
    struct stat now;
    if (failure == 0 && (stat(save.file.c_str(), &now) != 0 || !sameFile(now, save.oldStat)))
        failure = EAGAIN;
    return failure;
}

// A read-only file stays read-only: it is never replaced. A file without
// a single write permission counts as read-only for root too, who runs
// every game on the handheld.
static int checkWritable(const Save& save)
{
    if (save.old < 0)
        return 0;
    if ((save.oldStat.st_mode & 0222) == 0)
        return EACCES;
    return faccessat(AT_FDCWD, save.file.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

static std::string freshPrefix(const std::string& file)
{
    return nameOf(file) + ".tmp-";
}

// A save that was cut off (the power went, the game was killed) leaves its
// fresh file; under the lock no other save is running, so any such file
// beside this one is a leftover, and goes.
static void removeLeftovers(const std::string& file)
{
    std::string prefix = freshPrefix(file);
    std::string folder = folderOf(file);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        struct stat s;
        std::string path = folder + "/" + name;
        if (lstat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode))
            unlink(path.c_str());
    }
    closedir(dir);
}

static bool writeAll(int fd, const std::string& bytes)
{
    const char* next = bytes.data();
    size_t left = bytes.size();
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

static mode_t currentUmask()
{
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The fresh file takes the old one's owner and group where the process may
// give them (root may; a player may give a group of their own), then its
// mode; a first save gets the mode every new file of the game gets.
static int takeOldMode(const Save& save)
{
    if (save.old < 0)
        return fchmod(save.freshFd, newFileMode & ~currentUmask()) == 0 ? 0 : failureCode();
    const struct stat& was = save.oldStat;
    if (fchown(save.freshFd, was.st_uid, was.st_gid) != 0 &&
        fchown(save.freshFd, (uid_t)-1, was.st_gid) != 0) {
        // The group stays the player's own: only the process's own may be given.
    }
    return fchmod(save.freshFd, was.st_mode & 07777) == 0 ? 0 : failureCode();
}

// The new bytes go to a fresh file beside the old one, and replace it only
// once they are on the medium: a crash at any moment keeps one whole file.
static int writeFreshFile(Save& save, const std::string& bytes)
{
    std::string pattern = folderOf(save.file) + "/" + freshPrefix(save.file) + "XXXXXX";
    errno = 0;
    save.freshFd = mkostemp(&pattern[0], O_CLOEXEC);
    if (save.freshFd < 0)
        return failureCode();
    save.fresh = pattern;
    int failure = takeOldMode(save);
    if (failure == 0 && (!writeAll(save.freshFd, bytes) || fsync(save.freshFd) != 0))
        failure = failureCode();
    int closed = close(save.freshFd);
    save.freshFd = -1;
    if (failure == 0 && closed != 0)
        failure = failureCode();
    if (failure == 0 && rename(save.fresh.c_str(), save.file.c_str()) != 0)
        failure = failureCode();
    if (failure != 0)
        unlink(save.fresh.c_str());
    return failure;
}

// A folder that takes no new file still lets a writable file be written
// over: the bytes go in from the start, the rest is cut, then it is
// flushed to the medium. A crash in between leaves the file half written.
static int writeInPlace(const Save& save, const std::string& bytes)
{
    struct stat found;
    errno = 0;
    int fd = openRegular(save.file, O_WRONLY | O_NOFOLLOW, found);
    if (fd < 0)
        return errno == EINVAL ? notRegularFile : failureCode();
    int failure = 0;
    if (!sameFile(found, save.oldStat) || !writeAll(fd, bytes) ||
        ftruncate(fd, (off_t)bytes.size()) != 0 || fsync(fd) != 0)
        failure = failureCode();
    if (close(fd) != 0 && failure == 0)
        failure = failureCode();
    return failure;
}

static void endSave(Save& save)
{
    if (save.old >= 0)
        close(save.old);
    if (save.lock >= 0)
        close(save.lock);
}

static std::string contentsNow(const Save& save,
                               const std::function<std::string(FILE* current)>& contents)
{
    FILE* current = nullptr;
    if (save.old >= 0) {
        int copy = dup(save.old);
        current = copy >= 0 ? fdopen(copy, "r") : nullptr;
        if (!current && copy >= 0)
            close(copy);
    }
    std::string bytes = contents(current);
    if (current)
        std::fclose(current);
    return bytes;
}

// Nothing is made beside a file that is not a regular file (a device
// stands in /dev): such a save fails before it begins.
static int checkKind(Save& save)
{
    if (stat(save.file.c_str(), &save.fileStat) != 0)
        return errno == ENOENT ? 0 : errno;
    save.fileThere = true;
    return S_ISREG(save.fileStat.st_mode) ? 0 : notRegularFile;
}

// One save, under the lock: the old file read, the new bytes made from it,
// then a fresh file put in its place, or the old one written over where
// the folder takes no new file.
static void takeTurn(Save& save, const std::function<std::string(FILE* current)>& contents,
                     int patience, Replacement& result)
{
    save.lockDeadline = Clock::now() + std::chrono::milliseconds(patience);
    result.failure = checkKind(save);
    if (result.failure == 0)
        result.failure = takeLock(save);
    if (result.failure == 0)
        result.failure = openOldFile(save);
    if (result.failure == 0)
        result.failure = checkWritable(save);
    if (result.failure != 0)
        return;
    std::string bytes = contentsNow(save, contents);
    if (save.lockFileMade) {
        removeLeftovers(save.file);
        result.failure = writeFreshFile(save, bytes);
    }
    bool noFreshFile = save.old >= 0 && save.fresh.empty() && cannotCreateHere(result.failure);
    if (!save.lockFileMade || noFreshFile) {
        result.failure = writeInPlace(save, bytes);
        result.inPlace = true;
    }
}

Replacement replaceFile(const char* path, const std::function<std::string(FILE* current)>& contents,
                        int patience)
{
    Replacement result;
    Save save;
    result.failure = followLinks(path, save.file);
    save.lockName = save.file + ".lock";
    if (result.failure == 0)
        takeTurn(save, contents, patience, result);
    endSave(save);
    if (result.failure == 0)
        keepFiles();
    else
        result.reason = save.lockTrouble.empty() ? failureText(result.failure) : save.lockTrouble;
    return result;
}
