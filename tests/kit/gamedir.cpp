// gamedir.cpp -- the working folder laid out like data/; see gamedir.h.
#include "kit/gamedir.h"

#include "kit/files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

std::vector<std::string> gameFiles()
{
    // Each name serves both as the path under the data folder and as the link's path in the new
    // one.
    std::vector<std::string> files = {"Vera.ttf", "myold64.mod"};
    for (const char* picture :
         {"items", "squares", "background", "player", "snowflake", "cross", "gameOver", "gameStart",
          "scoresScreen", "meter", "usingItem", "combo", "itemText", "compScreen", "titleScreen",
          "selector", "selector2", "helpScreen", "helpScreen2", "helpScreen3"})
        files.push_back(std::string("graphics/") + picture + ".png");
    return files;
}

void layOutGameDir(const std::string& dir, const std::string& data,
                   const std::set<std::string>& without)
{
    // Makes one level only: `dir` itself must exist, or this throws.
    fs::create_directory(fs::path(dir) / "graphics");
    for (const std::string& file : gameFiles()) {
        // The link stores this path as written, so `data` should be absolute: a relative one would
        // be resolved from the link's own folder.
        fs::path source = fs::path(data) / file;
        // Names in `without` must match gameFiles() exactly, as "graphics/items.png" does.
        if (!without.count(file) && fs::exists(source))
            fs::create_symlink(source, fs::path(dir) / file);
    }
}

std::string makeGameDir(const std::string& data, const std::set<std::string>& without)
{
    std::string dir = makeScratchDir("colourtilt");
    layOutGameDir(dir, data, without);
    return dir;
}

std::string enterGameDir(const std::string& data)
{
    std::string dir = makeGameDir(data);
    if (chdir(dir.c_str()) != 0)
        throw std::runtime_error("cannot enter " + dir);
    // The desktop's settings file is the folder's own, never the player's.
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    return dir;
}

void removeGameDir(const std::string& dir)
{
    std::error_code ignored;
    // The program steps out first, so that it is not left standing in a deleted folder. The slash
    // in the prefix test keeps "/tmp/a-12" from counting as inside "/tmp/a-1". If the current
    // folder cannot be read, `here` is empty and matches neither test.
    fs::path here = fs::current_path(ignored);
    if (here == fs::path(dir) || here.string().rfind(dir + "/", 0) == 0)
        fs::current_path(fs::path(dir).parent_path(), ignored);
    // remove_all deletes links without following them, so the game's files in the data folder
    // stay.
    fs::remove_all(dir, ignored);
}
