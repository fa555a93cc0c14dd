// test_medialibrary.cpp -- the desktop game's new start through
// sdl12-compat, where it cannot be made: another program standing in front
// of the game (the loader started by hand), and an environment too long
// for the new start to pass on. Either way the game plays on the SDL 1.2 it
// has, and one line on standard error says why.
#include "harness/harness.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <filesystem>

namespace {

// The program loader this test program was started by: the one the game
// binary names too.
std::string programLoader()
{
    std::string loader;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            for (int i = 0; i < info->dlpi_phnum; i++)
                if (info->dlpi_phdr[i].p_type == PT_INTERP)
                    *static_cast<std::string*>(found) =
                        reinterpret_cast<const char*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
            return 1;
        },
        &loader);
    return loader;
}

// The longest string the kernel passes on to a new program, the ending
// zero included (MAX_ARG_STRLEN).
const size_t longestSetting = 32 * 4096;

}  // namespace

TEST(MediaLibrary, AStartThatCannotBeMadeAgainPlaysOnAndSaysWhy)
{
    std::string dir = makeGameDir(dataDir());
    // Where the game looks for sdl12-compat: a library file is there, so it
    // would start again through it if it could.
    std::string compat = dir + "/compat";
    std::filesystem::create_directory(compat);
    writeFile(compat + "/libSDL-1.2.so.0", "");
    const std::string compatSetting = "COLOURTILT_SDL12COMPAT=" + compat;
    // A search path that passes on as it is, but not with the folder and
    // its colon put in front of it.
    std::string prefix = "LD_LIBRARY_PATH=";
    std::string tooLong = prefix + std::string(longestSetting - 1 - prefix.size() - 1, 'x');
    const struct {
        const char* what;
        std::vector<std::string> env, front;
        std::string line;
    } cases[] = {
        {"the loader started by hand", {compatSetting}, {programLoader()},
         "colourtilt: started through another program (a loader or a tool); "
         "playing through the SDL 1.2 it loaded\n"},
        {"a search path at the kernel's limit", {compatSetting, tooLong}, {},
         "colourtilt: cannot start again through sdl12-compat: Argument list too long; "
         "playing through classic SDL 1.2\n"},
    };
    ASSERT_NE(programLoader(), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = runGameBinary(dir, c.env, "Loader\n------\n", {}, c.front);
        EXPECT_EQ(run.hung, "") << run.err;
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, c.line);
    }
    std::filesystem::remove_all(dir);
}
