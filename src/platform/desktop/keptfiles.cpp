// keptfiles.cpp -- the desktop's kept files: the score file lives in the
// game's working folder, and the disk keeps what a save wrote. Called by
// the high-score code and replaceFile (files.h).
#include "platform/files.h"

std::string keptFilePath(const char* name)
{
    return name;
}

void keepFiles()
{
}
