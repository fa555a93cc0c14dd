// handover.cpp -- the hand-over to the console's menu, seen by the tests;
// see harness.h. The game's calls of chdir and execl are wrapped at link
// time; every other folder change passes through.
#include "harness/harness.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

const char* const handOverLine = "handed over to /usr/gp2x/gp2xmenu";

extern "C" int __real_chdir(const char* path);

extern "C" int __wrap_chdir(const char* path)
{
    if (std::strcmp(path, "/usr/gp2x") == 0)
        return 0;
    return __real_chdir(path);
}

extern "C" int __wrap_execl(const char* path, const char*, ...)
{
    if (std::strcmp(path, "/usr/gp2x/gp2xmenu") == 0)
        std::fprintf(stderr, "%s\n", handOverLine);
    errno = ENOENT;
    return -1;
}
