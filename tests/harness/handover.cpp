// handover.cpp -- the hand-over to the console's menu, seen by the tests;
// see harness.h. The game's calls of chdir and execl are wrapped at link
// time; every other folder change passes through.
#include "harness/harness.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>

const char* const handOverLine = "handed over to /usr/gp2x/gp2xmenu";

extern "C" int __real_chdir(const char* path);

extern "C" int __wrap_chdir(const char* path)
{
    if (std::strcmp(path, "/usr/gp2x") == 0)
        return 0;
    return __real_chdir(path);
}

// Any other program (the game binary a test runs) starts as asked; it is
// started between fork and exec, so nothing here allocates.
extern "C" int __wrap_execl(const char* path, const char* arg, ...)
{
    if (std::strcmp(path, "/usr/gp2x/gp2xmenu") == 0) {
        std::fprintf(stderr, "%s\n", handOverLine);
        errno = ENOENT;
        return -1;
    }
    char* args[16] = {const_cast<char*>(arg)};
    va_list more;
    va_start(more, arg);
    for (int n = 1; args[n - 1] && n < 16; n++)
        args[n] = va_arg(more, char*);
    va_end(more);
    args[15] = nullptr;
    return execv(path, args);
}
