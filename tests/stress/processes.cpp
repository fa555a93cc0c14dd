// processes.cpp -- running the game binary and the save helper as child
// programs, several at once; see processes.h.
#include "processes.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Running {
    size_t index;
    pid_t pid;
    int out, err;  // read ends, -1 once closed
    Clock::time_point deadline;
    Clock::time_point leaveSentAt;
};

// This test's environment with the settings given on top.
std::vector<std::string> environmentWith(const std::vector<std::string>& settings)
{
    std::vector<std::string> all;
    for (char** e = environ; *e; e++) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = std::any_of(settings.begin(), settings.end(), [&](const std::string& s) {
            return s.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced)
            all.push_back(entry);
    }
    all.insert(all.end(), settings.begin(), settings.end());
    return all;
}

std::vector<char*> pointersTo(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Only what is safe between fork and exec runs in the child: the argument
// vector and the environment are built before.
pid_t spawn(const ChildSpec& child, int outPipe[2], int errPipe[2], int execPipe[2])
{
    std::vector<char*> args = pointersTo(child.argv);
    std::vector<std::string> settings = environmentWith(child.env);
    std::vector<char*> env = pointersTo(settings);
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    close(execPipe[0]);
    if (child.outClosed)
        close(1);
    else
        dup2(outPipe[1], 1);
    if (child.errClosed)
        close(2);
    else
        dup2(errPipe[1], 2);
    // Nothing of the test's own (its open fonts, say) reaches the child;
    // the exec pipe closes itself when the program starts.
    close_range(3, (unsigned)execPipe[1] - 1, 0);
    close_range((unsigned)execPipe[1] + 1, ~0U, 0);
    if (chdir(child.dir.c_str()) != 0)
        _exit(126);
    if (child.umask >= 0)
        umask((mode_t)child.umask);
    if (child.asUser != 0 &&
        (setgroups(0, nullptr) != 0 || setgid(child.asUser) != 0 || setuid(child.asUser) != 0))
        _exit(125);
    execve(args[0], args.data(), env.data());
    _exit(127);
}

Running start(const ChildSpec& child, size_t index)
{
    int outPipe[2], errPipe[2], execPipe[2];
    // Close-on-exec, so that no child keeps another's pipe open.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0 ||
        pipe2(execPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes");
    pid_t pid = spawn(child, outPipe, errPipe, execPipe);
    close(outPipe[1]);
    close(errPipe[1]);
    close(execPipe[1]);
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    // Until the exec, the child is a copy of this test, with its files and
    // its signal handlers: nothing may be judged or sent before the pipe's
    // end, which closes on the exec, is gone.
    char ignored;
    while (read(execPipe[0], &ignored, 1) < 0 && errno == EINTR) {
    }
    close(execPipe[0]);
    return {index, pid, outPipe[0], errPipe[0],
            Clock::now() + std::chrono::seconds(child.timeoutSeconds), {}};
}

void drain(int& fd, std::string& into)
{
    char buffer[65536];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, (size_t)n);
    } else if (n == 0 || errno != EINTR) {
        close(fd);
        fd = -1;
    }
}

// True once the child has ended, with its end noted; a child whose output
// is all read (or was never there) may still be running.
bool finished(Running& r, ChildResult& result)
{
    int status = 0;
    if (waitpid(r.pid, &status, WNOHANG) != r.pid)
        return false;
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    if (result.leaveSent)
        result.secondsToLeave = std::chrono::duration<double>(Clock::now() - r.leaveSentAt).count();
    return true;
}

}  // namespace

std::vector<ChildResult> runChildren(const std::vector<ChildSpec>& children, int parallel)
{
    std::vector<ChildResult> results(children.size());
    std::vector<Running> running;
    size_t next = 0;
    while (next < children.size() || !running.empty()) {
        while ((int)running.size() < parallel && next < children.size()) {
            running.push_back(start(children[next], next));
            next++;
        }
        std::vector<pollfd> fds;
        for (const Running& r : running) {
            if (r.out >= 0)
                fds.push_back({r.out, POLLIN, 0});
            if (r.err >= 0)
                fds.push_back({r.err, POLLIN, 0});
        }
        poll(fds.data(), fds.size(), 20);
        for (size_t k = 0; k < running.size();) {
            Running& r = running[k];
            ChildResult& result = results[r.index];
            const ChildSpec& child = children[r.index];
            for (const pollfd& p : fds) {
                if (p.revents == 0)
                    continue;
                if (p.fd == r.out && r.out >= 0)
                    drain(r.out, result.out);
                else if (p.fd == r.err && r.err >= 0)
                    drain(r.err, result.err);
            }
            bool leave = !result.leaveSent && ((child.leaveWhen && child.leaveWhen(r.pid, result.out)) ||
                                               (child.watch && child.watch(r.pid, result)));
            if (leave) {
                kill(r.pid, child.leaveSignal);
                result.leaveSent = true;
                r.leaveSentAt = Clock::now();
            }
            if (!result.timedOut && Clock::now() > r.deadline) {
                kill(r.pid, SIGKILL);
                result.timedOut = true;
            }
            if (r.out < 0 && r.err < 0 && finished(r, result)) {
                running.erase(running.begin() + (long)k);
            } else {
                k++;
            }
        }
    }
    return results;
}

// Whether the descriptor is still open and opens its file, not only names
// it (O_PATH) as the game's own look at a data file does before the
// library opens it. The look's descriptor lives only while a font is being
// opened: one closed between the two reads is no font, or a start-up that
// opens its second font would be taken for the title menu's third.
static bool opensItsFile(pid_t pid, const std::string& fd)
{
    std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + fd);
    std::string field, flags;
    while (info >> field >> flags)
        if (field == "flags:")
            return (std::stol(flags, nullptr, 8) & O_PATH) == 0;
    return false;
}

int openFonts(pid_t pid)
{
    std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = opendir(fdDir.c_str());
    if (!dir)
        return 0;
    int fonts = 0;
    while (dirent* entry = readdir(dir)) {
        char target[4096];
        std::string link = fdDir + "/" + entry->d_name;
        ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        target[n] = '\0';
        std::string path = target;
        if (path.size() >= 8 && path.compare(path.size() - 8, 8, "Vera.ttf") == 0 &&
            opensItsFile(pid, entry->d_name))
            fonts++;
    }
    closedir(dir);
    return fonts;
}

bool showsTitleMenu(pid_t pid)
{
    return openFonts(pid) >= 3;
}

bool holdsFileNamed(pid_t pid, const std::string& ending)
{
    std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = opendir(fdDir.c_str());
    if (!dir)
        return false;
    bool held = false;
    while (dirent* entry = readdir(dir)) {
        char target[4096];
        ssize_t n = readlink((fdDir + "/" + entry->d_name).c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        std::string path(target, (size_t)n);
        held = held || (path.size() >= ending.size() &&
                        path.compare(path.size() - ending.size(), ending.size(), ending) == 0);
    }
    closedir(dir);
    return held;
}

long long bytesRead(pid_t pid)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string field;
    long long value;
    while (io >> field >> value)
        if (field == "rchar:")
            return value;
    return -1;
}

int runQuietly(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; fd++)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    std::vector<char*> args = pointersTo(argv);
    std::vector<std::string> settings = environmentWith(env);
    std::vector<char*> envp = pointersTo(settings);
    pid_t pid;
    int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> onScreen(const VirtualScreen& screen)
{
    return {"DISPLAY=" + screen.display(), "SDL_VIDEODRIVER=x11", "COLOURTILT_SDL12COMPAT=off"};
}

Look playToTheSave(const VirtualScreen& screen, Look saving, Look then)
{
    struct Play {
        bool started = false;
        bool saved = false;
        Clock::time_point lastRound;
    };
    auto play = std::make_shared<Play>();
    const std::vector<std::string> display = {"DISPLAY=" + screen.display()};
    return [=](pid_t pid, const ChildResult& sofar) {
        if (!play->started) {
            if (!showsTitleMenu(pid))
                return false;
            // The pointer over the window, where the keys then go.
            runQuietly({"xdotool", "mousemove", "100", "100", "key", "x", "x"}, display);
            play->started = true;
            return false;
        }
        if (!play->saved && !saving(pid, sofar)) {
            // READY uses up the presses of its second; play takes the next.
            if (Clock::now() - play->lastRound >= std::chrono::milliseconds(150)) {
                runQuietly({"xdotool", "key", "Return", "keydown", "bracketleft", "keydown",
                            "bracketright", "keyup", "bracketleft", "keyup", "bracketright"},
                           display);
                play->lastRound = Clock::now();
            }
            return false;
        }
        play->saved = true;
        return then(pid, sofar);
    };
}

LockHolder::LockHolder(const std::string& path)
{
    int readyPipe[2];
    if (pipe2(readyPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    pid = fork();
    if (pid == 0) {
        close_range(3, (unsigned)readyPipe[1] - 1, 0);
        close_range((unsigned)readyPipe[1] + 1, ~0U, 0);
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW, 0644);
        if (fd < 0 || flock(fd, LOCK_EX) != 0)
            _exit(1);
        if (write(readyPipe[1], "h", 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(readyPipe[1]);
    char held;
    bool ready = pid > 0 && readWithin(readyPipe[0], &held, 1);
    close(readyPipe[0]);
    if (!ready) {
        letGo();
        throw std::runtime_error("cannot hold the lock " + path);
    }
}

LockHolder::~LockHolder()
{
    letGo();
}

void LockHolder::stop()
{
    kill(pid, SIGSTOP);
    int status;
    waitpid(pid, &status, WUNTRACED);
}

void LockHolder::letGo()
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Others may enter every directory above path and read it (and run it,
// when it is a program).
static bool othersReach(const std::string& path)
{
    struct stat s;
    if (stat(path.c_str(), &s) != 0)
        return false;
    bool program = S_ISREG(s.st_mode) && (s.st_mode & S_IXUSR);
    if (!(s.st_mode & (S_ISDIR(s.st_mode) ? S_IXOTH : S_IROTH)) || (program && !(s.st_mode & S_IXOTH)))
        return false;
    for (std::string dir = path; dir.size() > 1;) {
        dir = dir.substr(0, std::max<size_t>(dir.find_last_of('/'), 1));
        if (stat(dir.c_str(), &s) != 0 || !(s.st_mode & S_IXOTH))
            return false;
    }
    return true;
}

uid_t userForModes(const std::vector<std::string>& paths)
{
    if (geteuid() != 0)
        return 0;
    for (const std::string& path : paths)
        if (!othersReach(path))
            return (uid_t)-1;
    // "nobody" on Debian; its group has the same number.
    return 65534;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const std::string& line : splitLines(text))
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

bool hasCrashReport(const std::string& err)
{
    return err.find("Sanitizer") != std::string::npos ||
           err.find("runtime error:") != std::string::npos;
}
