// test_save_files.cpp -- a save of the high scores among the files a
// player's folder may hold: links planted as the temporary file, stale
// files, FIFOs, a link to /dev/zero, a score file that is a link (to a
// link, through a chain of relative links, to a file not yet made), modes
// to keep and the umask's for a first save, a read-only or unreadable
// score file, a folder that takes no new file (and there a score file
// another game holds locked), what a crashed save left, a number written
// with a leading zero; and in the lock's place a link, a directory, a FIFO,
// a device, another player's lock, or nothing, where the save makes it
// with the score file's mode. Each case is one real save by stress_saver
// (the game's own saveHighScores) in a folder of its own, as an ordinary
// user where modes matter; every file in the folder and outside it is
// compared, kind, mode, owner, inode and bytes, before and after.
#include "harness/harness.h"
#include "processes.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string name;
    int score, level;
};

std::string asText(const std::vector<Entry>& entries)
{
    std::string text;
    for (const Entry& e : entries)
        text += e.name + "\n" + std::to_string(e.score) + "\n" + std::to_string(e.level) + "\n";
    return text;
}

std::vector<Entry> oldEntries()
{
    std::vector<Entry> entries;
    for (int i = 0; i < highScorePlaces; i++)
        entries.push_back({"O" + std::string(1, (char)('A' + i)), 5000 - 100 * i, i + 1});
    return entries;
}

// The tables after the helper's game: a new best on Normal, 1000 above the
// old best, at level 7; the rest of Normal one down, its lowest gone.
std::string withNewBest(std::vector<Entry> entries)
{
    entries.insert(entries.begin(), {"NEW", entries[0].score + 1000, 7});
    entries.erase(entries.begin() + 10);
    return asText(entries);
}

// One file as the test sees it: 'f' a regular file, 'l' a link, 'p' a
// FIFO, 'c' a device, 'd' a directory; a file's bytes or a link's target.
struct FileState {
    char kind;
    mode_t mode;
    uid_t uid;
    gid_t gid;
    ino_t ino;  // 0 in an expectation: any inode, as a file put in place has a new one
    std::string content;
};
using Snapshot = std::map<std::string, FileState>;

FileState stateOf(const std::string& path)
{
    struct stat s;
    if (lstat(path.c_str(), &s) != 0)
        throw std::runtime_error("cannot look at " + path);
    char kind = S_ISREG(s.st_mode) ? 'f' : S_ISLNK(s.st_mode) ? 'l' : S_ISFIFO(s.st_mode) ? 'p'
              : S_ISDIR(s.st_mode) ? 'd' : 'c';
    std::string content;
    if (kind == 'f')
        content = readFile(path);
    if (kind == 'l')
        content = fs::read_symlink(path).string();
    return {kind, s.st_mode & 07777, s.st_uid, s.st_gid, s.st_ino, content};
}

// Every file under the folders given, and the single paths given.
Snapshot snapshot(const std::vector<std::string>& folders, const std::vector<std::string>& paths)
{
    Snapshot all;
    for (const std::string& folder : folders) {
        all[folder] = stateOf(folder);
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            all[entry.path().string()] = stateOf(entry.path().string());
    }
    for (const std::string& path : paths)
        all[path] = stateOf(path);
    return all;
}

std::string describe(const Snapshot& files)
{
    std::string text;
    for (const auto& [path, f] : files) {
        char line[200];
        std::snprintf(line, sizeof line, "%c %04o %u:%u inode %lu ", f.kind, (unsigned)f.mode,
                      (unsigned)f.uid, (unsigned)f.gid, (unsigned long)f.ino);
        std::string content;
        for (char c : f.content)
            content += c == '\n' ? std::string("|") : std::string(1, c);
        text += path + ": " + line + content + "\n";
    }
    return text;
}

struct Folders {
    std::string dir;  // where the game runs and score.dat stands
    std::string out;  // a folder beside it, outside the game's
    std::string in(const std::string& name) const { return dir + "/" + name; }
    std::string outside(const std::string& name) const { return out + "/" + name; }
};

std::string newFolder()
{
    std::string pattern = (fs::temp_directory_path() / "colourtilt-files-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    chmod(pattern.c_str(), 0755);
    return pattern;
}

void writeWithMode(const std::string& path, const std::string& bytes, mode_t mode)
{
    writeFile(path, bytes);
    chmod(path.c_str(), mode);
}

struct SaveCase {
    std::string what;
    // Run as an ordinary user, for whom modes hold, who owns the folder and
    // score.dat (unless the case gives them to another).
    bool asUser;
    std::function<void(const Folders&, uid_t user)> make;
    std::vector<std::string> paths;  // outside files beyond the two folders
    // What the save must change in the snapshot taken before it.
    std::function<void(Snapshot&, const Folders&)> change;
    std::string failure;  // "": the save goes through; else the reason it gives
    bool inPlace = false;
    bool rootOnly = false;
    int umask = -1;  // the saver's file-creation mask; -1: this test's own
    // Another game holds the lock on score.dat itself throughout, as it
    // does where the folder takes no lock file: the save is put off.
    bool scoreFileHeld = false;
};

const std::string oldBytes = asText(oldEntries());
const std::string newBytes = withNewBest(oldEntries());

std::vector<Entry> emptyEntries()
{
    return std::vector<Entry>(highScorePlaces, Entry{"", 0, 0});
}

mode_t currentUmask()
{
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The usual change: score.dat holds the new tables, put in place.
void savedAsNew(Snapshot& s, const Folders& f)
{
    s[f.in("score.dat")].content = newBytes;
    s[f.in("score.dat")].ino = 0;
}

void nothingChanges(Snapshot&, const Folders&)
{
}

void plainOld(const Folders& f, uid_t)
{
    writeWithMode(f.in("score.dat"), oldBytes, 0644);
}

// The save goes through and the lock it made stands in the lock's place:
// the score file's mode (its owner may always read and write it), owner
// and group, empty.
std::function<void(Snapshot&, const Folders&)> savedWithLock(mode_t mode, uid_t uid, gid_t gid)
{
    return [mode, uid, gid](Snapshot& s, const Folders& f) {
        savedAsNew(s, f);
        s[f.in("score.dat.lock")] = {'f', mode, uid, gid, 0, ""};
    };
}

// What is planted in the lock's place, beside a plain score.dat.
std::function<void(const Folders&, uid_t)> lockPlanted(
    std::function<void(const std::string& lock, const Folders&)> plant)
{
    return [plant](const Folders& f, uid_t) {
        plainOld(f, 0);
        plant(f.in("score.dat.lock"), f);
    };
}

std::vector<SaveCase> cases()
{
    const gid_t games = getgrnam("games") ? getgrnam("games")->gr_gid : 0;
    const mode_t newMode = 0644 & ~currentUmask();
    std::vector<SaveCase> all;
    all.push_back({"a plain score.dat", false, plainOld, {}, savedAsNew, ""});
    all.push_back({"score.dat.tmp a link to a file outside", false,
                   [](const Folders& f, uid_t) {
                       plainOld(f, 0);
                       writeWithMode(f.outside("victim"), "not the game's\n", 0644);
                       fs::create_symlink(f.outside("victim"), f.in("score.dat.tmp"));
                   },
                   {}, savedAsNew, ""});
    all.push_back({"a stale read-only score.dat.tmp", false,
                   [](const Folders& f, uid_t) {
                       plainOld(f, 0);
                       writeWithMode(f.in("score.dat.tmp"), "stale\n", 0444);
                   },
                   {}, savedAsNew, ""});
    all.push_back({"score.dat.tmp a FIFO", false,
                   [](const Folders& f, uid_t) {
                       plainOld(f, 0);
                       mkfifo(f.in("score.dat.tmp").c_str(), 0644);
                   },
                   {}, savedAsNew, ""});
    all.push_back({"what a crashed save left beside score.dat", false,
                   [](const Folders& f, uid_t) {
                       plainOld(f, 0);
                       writeWithMode(f.in("score.dat.tmp-Ab12Cd"), "half a tab", 0644);
                   },
                   {},
                   [](Snapshot& s, const Folders& f) {
                       savedAsNew(s, f);
                       s.erase(f.in("score.dat.tmp-Ab12Cd"));
                   },
                   ""});
    all.push_back({"score.dat a link to a file elsewhere", false,
                   [](const Folders& f, uid_t) {
                       writeWithMode(f.outside("shared.dat"), oldBytes, 0640);
                       fs::create_symlink("../" + fs::path(f.out).filename().string() + "/shared.dat",
                                          f.in("score.dat"));
                   },
                   {},
                   [](Snapshot& s, const Folders& f) {
                       s[f.outside("shared.dat")].content = newBytes;
                       s[f.outside("shared.dat")].ino = 0;
                   },
                   ""});
    all.push_back({"score.dat a link to a link to a file elsewhere", false,
                   [](const Folders& f, uid_t) {
                       writeWithMode(f.outside("shared.dat"), oldBytes, 0600);
                       fs::create_symlink(f.outside("shared.dat"), f.in("middle"));
                       fs::create_symlink("middle", f.in("score.dat"));
                   },
                   {},
                   [](Snapshot& s, const Folders& f) {
                       s[f.outside("shared.dat")].content = newBytes;
                       s[f.outside("shared.dat")].ino = 0;
                   },
                   ""});
    all.push_back({"score.dat a link to a file not yet made", false,
                   [](const Folders& f, uid_t) {
                       fs::create_symlink(f.outside("new.dat"), f.in("score.dat"));
                   },
                   {},
                   [newMode](Snapshot& s, const Folders& f) {
                       std::vector<Entry> entries = emptyEntries();
                       entries[0] = {"NEW", 1000, 7};
                       s[f.outside("new.dat")] = {'f', newMode, getuid(), getgid(), 0, asText(entries)};
                   },
                   ""});
    all.push_back({"a 0600 score.dat", true,
                   [](const Folders& f, uid_t) { writeWithMode(f.in("score.dat"), oldBytes, 0600); },
                   {}, savedAsNew, ""});
    SaveCase group = {"a 0664 score.dat of another user and the games group, saved by root", false,
                      [games](const Folders& f, uid_t) {
                          writeWithMode(f.in("score.dat"), oldBytes, 0664);
                          lchown(f.in("score.dat").c_str(), 65534, games);
                      },
                      {}, savedAsNew, ""};
    group.rootOnly = true;
    all.push_back(group);
    all.push_back({"a read-only score.dat in a folder the player may write", true,
                   [](const Folders& f, uid_t) { writeWithMode(f.in("score.dat"), oldBytes, 0444); },
                   {}, nothingChanges, std::strerror(EACCES)});
    all.push_back({"a read-only score.dat saved by root, as on the handheld", false,
                   [](const Folders& f, uid_t) { writeWithMode(f.in("score.dat"), oldBytes, 0444); },
                   {}, nothingChanges, std::strerror(EACCES)});
    all.push_back({"an unreadable score.dat", true,
                   [](const Folders& f, uid_t) { writeWithMode(f.in("score.dat"), oldBytes, 0200); },
                   {}, nothingChanges, std::strerror(EACCES)});
    SaveCase inPlace = {"a writable score.dat in a folder that takes no new file", true,
                        [](const Folders& f, uid_t) {
                            writeWithMode(f.in("score.dat"), oldBytes, 0644);
                            chmod(f.dir.c_str(), 0555);
                        },
                        {},
                        [](Snapshot& s, const Folders& f) { s[f.in("score.dat")].content = newBytes; },
                        ""};
    inPlace.inPlace = true;
    all.push_back(inPlace);
    SaveCase heldInPlace = {"a score.dat another game holds, in a folder that takes no new file", true,
                            [](const Folders& f, uid_t) {
                                writeWithMode(f.in("score.dat"), oldBytes, 0644);
                                chmod(f.dir.c_str(), 0555);
                            },
                            {}, nothingChanges, "\"score.dat\" is held by another game"};
    heldInPlace.scoreFileHeld = true;
    all.push_back(heldInPlace);
    all.push_back({"score.dat a FIFO", false,
                   [](const Folders& f, uid_t) { mkfifo(f.in("score.dat").c_str(), 0644); },
                   {}, nothingChanges, "not a regular file"});
    // As a user who may not write /dev, so that no fault can harm the machine.
    all.push_back({"score.dat a link to /dev/zero", true,
                   [](const Folders& f, uid_t) { fs::create_symlink("/dev/zero", f.in("score.dat")); },
                   {"/dev/zero"}, nothingChanges, "not a regular file"});
    all.push_back({"score.dat a directory", false,
                   [](const Folders& f, uid_t) {
                       fs::create_directory(f.in("score.dat"));
                       writeWithMode(f.in("score.dat/kept"), "inside", 0644);
                   },
                   {}, nothingChanges, "not a regular file"});
    // The lock is never followed: a link or an empty directory in its place
    // is replaced; anything else that is not a regular file is named.
    all.push_back({"score.dat.lock a link to a file outside", false,
                   lockPlanted([](const std::string& lock, const Folders& f) {
                       writeWithMode(f.outside("victim"), "not the game's\n", 0644);
                       fs::create_symlink(f.outside("victim"), lock);
                   }),
                   {}, savedWithLock(0644, getuid(), getgid()), ""});
    all.push_back({"score.dat.lock a dangling link", false,
                   lockPlanted([](const std::string& lock, const Folders& f) {
                       fs::create_symlink(f.outside("nothing"), lock);
                   }),
                   {}, savedWithLock(0644, getuid(), getgid()), ""});
    all.push_back({"score.dat.lock an empty directory", false,
                   lockPlanted([](const std::string& lock, const Folders&) { fs::create_directory(lock); }),
                   {}, savedWithLock(0644, getuid(), getgid()), ""});
    all.push_back({"score.dat.lock a FIFO", false,
                   lockPlanted([](const std::string& lock, const Folders&) { mkfifo(lock.c_str(), 0644); }),
                   {}, nothingChanges, "\"score.dat.lock\" is a FIFO, not a regular file"});
    SaveCase device = {"score.dat.lock a device", false,
                       lockPlanted([](const std::string& lock, const Folders&) {
                           mknod(lock.c_str(), S_IFCHR | 0666, makedev(1, 3));
                       }),
                       {}, nothingChanges, "\"score.dat.lock\" is a device, not a regular file"};
    device.rootOnly = true;
    all.push_back(device);
    all.push_back({"score.dat.lock a directory with a file in it", false,
                   lockPlanted([](const std::string& lock, const Folders&) {
                       fs::create_directory(lock);
                       writeWithMode(lock + "/kept", "inside", 0644);
                   }),
                   {}, nothingChanges,
                   "\"score.dat.lock\" is a directory that is not empty, not a regular file"});
    // Another player's lock, made where the umask was 077: never a reason
    // to write score.dat in place.
    all.push_back({"a lock another player made, which this one may not write", true,
                   lockPlanted([](const std::string& lock, const Folders&) {
                       writeWithMode(lock, "", 0600);
                   }),
                   {}, nothingChanges, "\"score.dat.lock\": " + std::string(std::strerror(EACCES))});
    SaveCase groupLock = {"the lock made beside a 0664 score.dat of the games group under the umask 077",
                          false,
                          [games](const Folders& f, uid_t) {
                              writeWithMode(f.in("score.dat"), oldBytes, 0664);
                              lchown(f.in("score.dat").c_str(), 0, games);
                          },
                          {}, savedWithLock(0664, 0, games), ""};
    groupLock.rootOnly = true;
    groupLock.umask = 077;
    all.push_back(groupLock);
    SaveCase firstUnder077 = {"a first save under the umask 077", false, [](const Folders&, uid_t) {},
                              {},
                              [](Snapshot& s, const Folders& f) {
                                  std::vector<Entry> entries = emptyEntries();
                                  entries[0] = {"NEW", 1000, 7};
                                  s[f.in("score.dat")] = {'f', 0600, getuid(), getgid(), 0, asText(entries)};
                                  s[f.in("score.dat.lock")] = {'f', 0600, getuid(), getgid(), 0, ""};
                              },
                              ""};
    firstUnder077.umask = 077;
    all.push_back(firstUnder077);
    all.push_back({"score.dat a relative link through a chain of relative links", false,
                   [](const Folders& f, uid_t) {
                       // Each link's target is read from the link's own folder.
                       fs::create_directory(f.in("links"));
                       fs::create_symlink("links/first", f.in("score.dat"));
                       fs::create_symlink("../../" + fs::path(f.out).filename().string() + "/second",
                                          f.in("links/first"));
                       fs::create_symlink("real.dat", f.outside("second"));
                       writeWithMode(f.outside("real.dat"), oldBytes, 0640);
                   },
                   {},
                   [](Snapshot& s, const Folders& f) {
                       s[f.outside("real.dat")].content = newBytes;
                       s[f.outside("real.dat")].ino = 0;
                   },
                   ""});
    SaveCase shorter = {"a save in place of a shorter table leaves none of the old bytes at the end", true,
                        [](const Folders& f, uid_t) {
                            std::string longer = oldBytes;
                            for (int k = 0; k < 50; k++)
                                longer += "PAST\n" + std::to_string(k) + "\n1\n";
                            writeWithMode(f.in("score.dat"), longer, 0644);
                            chmod(f.dir.c_str(), 0555);
                        },
                        {},
                        [](Snapshot& s, const Folders& f) { s[f.in("score.dat")].content = newBytes; },
                        ""};
    shorter.inPlace = true;
    all.push_back(shorter);
    // Read as 10, the best place gives the new best 1010. The file is
    // taken as it stands, unsorted: the exchange pass leaves the new entry
    // in the lowest Normal place and takes OB above OA.
    all.push_back({"a score line \"010\" read as 10, never as octal 8", false,
                   [](const Folders& f, uid_t) {
                       std::string text = oldBytes;
                       text.replace(text.find("\n5000\n"), 6, "\n010\n");
                       writeWithMode(f.in("score.dat"), text, 0644);
                   },
                   {},
                   [](Snapshot& s, const Folders& f) {
                       std::vector<Entry> entries = oldEntries();
                       entries[0].score = 10;
                       std::swap(entries[0], entries[1]);
                       entries[9] = {"NEW", 1010, 7};
                       s[f.in("score.dat")].content = asText(entries);
                       s[f.in("score.dat")].ino = 0;
                   },
                   ""});
    return all;
}

// A lock file the save made where none stood is its own, and empty; a
// case that names it looks at it whole.
void dropNewLocks(Snapshot& after, const Snapshot& before, const Snapshot& expected)
{
    for (auto it = after.begin(); it != after.end();) {
        bool lock = it->first.size() > 5 && it->first.compare(it->first.size() - 5, 5, ".lock") == 0;
        if (lock && !before.count(it->first) && !expected.count(it->first) && it->second.kind == 'f' &&
            it->second.content.empty())
            it = after.erase(it);
        else
            ++it;
    }
}

}  // namespace

TEST(SaveFiles, EachSaveChangesOnlyWhatItMustAndSaysWhyItFails)
{
    const bool root = geteuid() == 0;
    uid_t user = userForModes({STRESS_SAVER});
    std::vector<SaveCase> table;
    for (const SaveCase& c : cases()) {
        if ((c.asUser && user == (uid_t)-1) || (c.rootOnly && !root))
            std::printf("left out, no user for it: %s\n", c.what.c_str());
        else
            table.push_back(c);
    }

    std::vector<Folders> folders;
    std::vector<Snapshot> before;
    std::vector<ChildSpec> children;
    std::vector<std::unique_ptr<LockHolder>> holders;
    for (const SaveCase& c : table) {
        Folders f = {newFolder(), newFolder()};
        uid_t owner = c.asUser && root ? user : 0;
        if (owner != 0)
            chown(f.dir.c_str(), owner, owner);
        c.make(f, owner);
        if (owner != 0 && fs::exists(fs::symlink_status(f.in("score.dat"))))
            lchown(f.in("score.dat").c_str(), owner, owner);
        folders.push_back(f);
        if (c.scoreFileHeld)
            holders.push_back(std::make_unique<LockHolder>(f.in("score.dat")));
        before.push_back(snapshot({f.dir, f.out}, c.paths));
        ChildSpec child;
        child.argv = {STRESS_SAVER, "save"};
        child.dir = f.dir;
        child.asUser = c.asUser ? user : 0;
        child.umask = c.umask;
        children.push_back(child);
    }

    std::vector<ChildResult> results = runChildren(children, 8);
    holders.clear();

    for (size_t i = 0; i < table.size(); i++) {
        const SaveCase& c = table[i];
        const ChildResult& r = results[i];
        const Folders& f = folders[i];
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(r.timedOut) << "the save hung";
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        std::vector<std::string> said = linesStartingWith(r.err, "colourtilt:");
        // One line for a failure or a save in place, none otherwise.
        std::string expectedLine = c.inPlace ? "not crash-safe" : "";
        if (!c.failure.empty())
            expectedLine = (c.scoreFileHeld ? "the high scores will be saved to \"score.dat\" when the lock "
                                              "is free: "
                                            : "cannot save the high scores to \"score.dat\": ") +
                           c.failure;
        EXPECT_EQ(said.size(), expectedLine.empty() ? 0u : 1u) << r.err;
        if (!expectedLine.empty() && said.size() == 1) {
            EXPECT_NE(said[0].find(expectedLine), std::string::npos) << said[0];
        }

        Snapshot after = snapshot({f.dir, f.out}, c.paths);
        Snapshot expected = before[i];
        c.change(expected, f);
        dropNewLocks(after, before[i], expected);
        for (auto& [path, state] : expected)
            if (state.ino == 0 && after.count(path))
                state.ino = after[path].ino;
        EXPECT_EQ(describe(after), describe(expected));

        chmod(f.dir.c_str(), 0755);
        fs::remove_all(f.dir);
        fs::remove_all(f.out);
    }
}
