// files.h -- the file work every test and bench program needs: a scratch
// folder of its own, a file read or written whole, and folders removed as
// the program leaves. No SDL and no game code here: the fuzzer compiles
// files.cpp into itself (fuzz/CMakeLists.txt) and the reference program of
// bench/ links it.
#pragma once

#include <string>
#include <vector>

// A new, empty folder "PREFIX-XXXXXX" in `base` (the system's temporary
// folder when empty); throws std::runtime_error when none can be made.
std::string makeScratchDir(const std::string& prefix, const std::string& base = "");

// The whole of a file ("" when it cannot be read), and a file written whole
// (false when it could not be).
std::string readFile(const std::string& path);
bool writeFile(const std::string& path, const std::string& bytes);

// The lines of a text without their line feeds, as a file's reader takes
// them: a last line without its line feed counts too, and a text that
// ends with a line feed has no empty line after it.
std::vector<std::string> splitLines(const std::string& text);

// Registers a folder to be removed, with all it holds, when the process
// leaves through exit() or the end of main: a death test's child, or a
// fuzzer whose runs never come back to main. Call it in the process that
// is to clean up.
void removeAtExit(const std::string& dir);
