// files.cpp -- scratch folders and whole files; see files.h.
#include "kit/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

std::string makeScratchDir(const std::string& prefix, const std::string& base)
{
    fs::path parent = base.empty() ? fs::temp_directory_path() : fs::path(base);
    // mkdtemp overwrites the six X's in place, so the string must be writable, and on success it
    // holds the real folder's name that is returned.
    std::string pattern = (parent / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder " + pattern);
    return pattern;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    // Closing flushes what is still buffered, so a write that fails only at that point is seen by
    // the check below.
    out.close();
    return !out.fail();
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\n\nb" gives "a", "" and "b". After a final line feed `start` equals the size, which ends
    // the loop without an extra empty line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

static std::vector<std::string> dirsToRemove;

static void removeRegisteredDirs()
{
    // With an error code, remove_all does not throw on a file system error, so one stubborn folder
    // does not keep the rest from being removed.
    std::error_code ignored;
    for (const std::string& dir : dirsToRemove)
        fs::remove_all(dir, ignored);
}

void removeAtExit(const std::string& dir)
{
    // Nothing empties the list before exit, so the handler is registered once, with the first
    // folder.
    if (dirsToRemove.empty())
        std::atexit(removeRegisteredDirs);
    dirsToRemove.push_back(dir);
}
