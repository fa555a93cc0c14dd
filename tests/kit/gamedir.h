// gamedir.h -- a working folder laid out like data/: links to the pictures,
// the font and the music of a data folder, no score.dat, so that whatever
// a run writes stays in a folder of its own. Made by the unit tests'
// harness, the stress tests and the soak, the gamepad plug test, the bench
// programs and the screenshot tool.
#pragma once

#include <set>
#include <string>
#include <vector>

// Every run-time file of the game, relative to data/ ("Vera.ttf",
// "graphics/items.png", ...).
std::vector<std::string> gameFiles();

// Fills the folder `dir`, which must stand, with links to the game's files
// in `data`, but for those named in `without` and those `data` lacks.
void layOutGameDir(const std::string& dir, const std::string& data,
                   const std::set<std::string>& without = {});
// A new temporary folder laid out so; throws std::runtime_error when none
// can be made.
std::string makeGameDir(const std::string& data, const std::set<std::string>& without = {});
// Makes a new one and enters it, with the desktop's settings file inside
// (XDG_CONFIG_HOME is its "config"); returns its path.
std::string enterGameDir(const std::string& data);
// Leaves the folder for its parent if the program stands in it, and
// removes it with all it holds; what cannot be removed is left.
void removeGameDir(const std::string& dir);
