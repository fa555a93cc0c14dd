// workdir.cpp -- the bench programs' working directory; see workdir.h.
#include "workdir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

std::string enterWorkDir(const std::string& dataDir)
{
    // mkdtemp fills in the X's in place, so pattern then holds the real path.
    std::string pattern = (fs::temp_directory_path() / "colourtilt-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    fs::path dir = pattern, data = dataDir;
    fs::create_directory(dir / "graphics");
    // A link stores its target as given, and a relative one would resolve from the link's own
    // directory, so dataDir must be absolute.
    for (const fs::directory_entry& file : fs::directory_iterator(data / "graphics"))
        fs::create_symlink(file.path(), dir / "graphics" / file.path().filename());
    for (const char* file : {"Vera.ttf", "myold64.mod"})
        fs::create_symlink(data / file, dir / file);
    if (chdir(dir.c_str()) != 0)
        throw std::runtime_error("cannot enter " + dir.string());
    return dir.string();
}

void removeWorkDir(const std::string& dir)
{
    // Steps out first so that the directory is no longer the current one. Errors are dropped, and
    // remove_all deletes the links, not the files they point to.
    std::error_code ignored;
    fs::current_path(fs::path(dir).parent_path(), ignored);
    fs::remove_all(dir, ignored);
}
