// workdir.h -- a working directory for the bench programs, laid out like
// data/ (the pictures, the font and the music linked in, no score.dat).
#pragma once

#include <string>

// Makes a new temporary one, enters it and returns its path.
std::string enterWorkDir(const std::string& dataDir);
// Leaves it for its parent and removes it.
void removeWorkDir(const std::string& dir);
