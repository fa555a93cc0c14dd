// files.cpp -- regular files read without blocking, and a file replaced
// whole beside itself under a lock; see files.h.
#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// More links than this in a row are taken for a loop, as the system does.
static const int mostLinks = 40;
// A fresh file's mode before the umask, as the game has always made it.
static const mode_t newFileMode = 0644;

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

static int lockExclusively(int fd)
{
    while (flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

// The lock file beside the file. Opened for reading, which is all a lock
// needs, so that a lock file made by another player serves as well; never
// through a link. A folder that takes no new file leaves it unmade.
static int openLockFile(Save& save)
{
    std::string name = save.file + ".lock";
    int flags = O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    save.lock = open(name.c_str(), flags, newFileMode);
    if (save.lock < 0)
        return cannotCreateHere(errno) ? 0 : errno;
    struct stat s;
    if (fstat(save.lock, &s) != 0 || !S_ISREG(s.st_mode))
        return notRegularFile;
    save.lockFileMade = true;
    return lockExclusively(save.lock);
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
    int failure = lockExclusively(save.old);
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

// The errno of a failed step, never 0.
static int failureCode()
{
    return errno != 0 ? errno : EIO;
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
static int checkKind(const Save& save)
{
    struct stat s;
    if (stat(save.file.c_str(), &s) != 0)
        return errno == ENOENT ? 0 : errno;
    return S_ISREG(s.st_mode) ? 0 : notRegularFile;
}

// One save, under the lock: the old file read, the new bytes made from it,
// then a fresh file put in its place, or the old one written over where
// the folder takes no new file.
static void takeTurn(Save& save, const std::function<std::string(FILE* current)>& contents,
                     Replacement& result)
{
    result.failure = checkKind(save);
    if (result.failure == 0)
        result.failure = openLockFile(save);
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

Replacement replaceFile(const char* path, const std::function<std::string(FILE* current)>& contents)
{
    Replacement result;
    Save save;
    result.failure = followLinks(path, save.file);
    if (result.failure == 0)
        takeTurn(save, contents, result);
    endSave(save);
    if (result.failure == 0)
        keepFiles();
    return result;
}
