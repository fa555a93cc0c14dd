// virtualscreen.cpp -- an Xvfb of the test's own; see virtualscreen.h.
#include "harness/virtualscreen.h"
#include "harness/harness.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

// Starts an X server as a child process and learns its display number through a pipe the server
// writes to. The constructor returns only once a whole line has come; otherwise it stops the child
// and throws. The destructor ends and reaps the child, so the display lasts as long as the object.
VirtualScreen::VirtualScreen(const std::string& size)
{
    int numberPipe[2];
    if (pipe2(numberPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    // It is never reset: an X server that resets as its last client leaves
    // refuses, now and then, the next one's connection.
    std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0",
                                     size + "x16", "-nolisten", "tcp", "-noreset"};
    std::vector<char*> args;
    for (std::string& arg : argv)
        args.push_back(&arg[0]);
    args.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, 0);
        dup2(quiet, 1);
        dup2(quiet, 2);
        // The pipe was made close-on-exec, but the server must inherit this end, whose number
        // -displayfd gives it.
        fcntl(numberPipe[1], F_SETFD, 0);
        close_range(3, (unsigned)numberPipe[1] - 1, 0);
        close_range((unsigned)numberPipe[1] + 1, ~0U, 0);
        execvp(args[0], args.data());
        _exit(127);
    }
    // With this copy closed, a server that dies early gives end of file at once instead of a wait
    // to the limit.
    close(numberPipe[1]);
    std::string number;
    char c = 0;
    while (pid > 0 && readWithin(numberPipe[0], &c, 1) && c != '\n')
        number += c;
    close(numberPipe[0]);
    if (number.empty() || c != '\n') {
        stop();
        throw std::runtime_error("Xvfb did not start");
    }
    name = ":" + number;
}

VirtualScreen::~VirtualScreen()
{
    stop();
}

void VirtualScreen::stop()
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}
