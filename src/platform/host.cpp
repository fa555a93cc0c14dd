// host.cpp -- the desktop's side of what the desktop and the browser do
// differently: the game owns the machine, so it never has to give way, and
// its kept files live in its working folder. Built for the desktop and the
// console only; platform/web/ has the browser's versions.
#include "platform/files.h"
#include "platform/platform.h"

void idleWithoutEvent()
{
}

void waitInFrameUntil(Uint32)
{
}

std::string keptFilePath(const char* name)
{
    return name;
}

void keepFiles()
{
}
