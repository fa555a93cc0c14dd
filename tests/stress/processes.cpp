// processes.cpp -- running the game binary and the save helper as child
// programs, several at once; see processes.h.
#include "processes.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

struct Running {
    size_t index;
    pid_t pid;
    int out, err;  // read ends, -1 once closed
    Clock::time_point deadline;
};

// Only what is safe between fork and exec runs in the child: the argument
// vector is built before.
pid_t spawn(const ChildSpec& child, int outPipe[2], int errPipe[2], int execPipe[2])
{
    std::vector<char*> args;
    for (const std::string& a : child.argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    close(execPipe[0]);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // Nothing of the test's own (its open fonts, say) reaches the child;
    // the exec pipe closes itself when the program starts.
    close_range(3, (unsigned)execPipe[1] - 1, 0);
    close_range((unsigned)execPipe[1] + 1, ~0U, 0);
    if (chdir(child.dir.c_str()) != 0)
        _exit(126);
    if (child.asUser != 0 &&
        (setgroups(0, nullptr) != 0 || setgid(child.asUser) != 0 || setuid(child.asUser) != 0))
        _exit(125);
    execv(args[0], args.data());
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
            Clock::now() + std::chrono::seconds(child.timeoutSeconds)};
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

void finish(Running& r, ChildResult& result)
{
    int status = 0;
    waitpid(r.pid, &status, 0);
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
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
            if (!result.leaveSent && child.leaveWhen && child.leaveWhen(r.pid, result.out)) {
                kill(r.pid, child.leaveSignal);
                result.leaveSent = true;
            }
            if (!result.timedOut && Clock::now() > r.deadline) {
                kill(r.pid, SIGKILL);
                result.timedOut = true;
            }
            if (r.out < 0 && r.err < 0) {
                finish(r, result);
                running.erase(running.begin() + (long)k);
            } else {
                k++;
            }
        }
    }
    return results;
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
        if (path.size() >= 8 && path.compare(path.size() - 8, 8, "Vera.ttf") == 0)
            fonts++;
    }
    closedir(dir);
    return fonts;
}

bool showsTitleMenu(pid_t pid)
{
    return openFonts(pid) >= 3;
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
