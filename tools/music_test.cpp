// music_test.cpp -- the committed music against its generator, and the music
// as the real libmikmod loads, renders and speeds it up. Time is measured in
// mixed audio frames, never on the wall clock.
#include <gtest/gtest.h>
#include <mikmod.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The rate every test mixes at, in frames a second.
static constexpr int kMixRate = 44100;
// Rows in a pattern of the module.
static constexpr int kRows = 64;
// The game's own tempo and the one it plays in a level's last eleven seconds.
static constexpr int kNormalTempo = 125;
static constexpr int kFastTempo = 187;
// A bound on updates for every play loop, far beyond the song's length.
static constexpr int kMaxUpdates = 20000;

static std::vector<char> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh directory under the system's temporary one, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "musictest.XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!path_.empty())
            fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The 16-bit stereo samples of a wav file written by libmikmod.
static std::vector<int16_t> wavSamples(const fs::path& path)
{
    const std::vector<char> file = readFile(path);
    std::vector<int16_t> samples;
    size_t at = 12;
    while (at + 8 <= file.size()) {
        uint32_t size = 0;
        std::memcpy(&size, &file[at + 4], 4);
        if (std::memcmp(&file[at], "data", 4) == 0) {
            const size_t count = std::min<size_t>(size, file.size() - at - 8) / 2;
            samples.resize(count);
            std::memcpy(samples.data(), &file[at + 8], count * 2);
            break;
        }
        at += 8 + size;
    }
    return samples;
}

static double seconds(const std::vector<int16_t>& samples)
{
    return double(samples.size() / 2) / kMixRate;
}

// Each test starts libmikmod on a driver of its choice and leaves it shut
// down, so that no library state passes from one to the next. The "wav"
// driver writes what it mixes to a file, which is how a test measures time.
class Music : public ::testing::Test {
protected:
    void TearDown() override { stop(); }

    MODULE* start(const char* driver, const std::string& params)
    {
        static bool registered = false;
        if (!registered) {
            MikMod_RegisterAllDrivers();
            MikMod_RegisterAllLoaders();
            registered = true;
        }
        md_device = UWORD(MikMod_DriverFromAlias(driver));
        md_mode = DMODE_SOFT_MUSIC | DMODE_16BITS | DMODE_STEREO;
        md_mixfreq = kMixRate;
        if (MikMod_Init(params.c_str()))
            return nullptr;
        running_ = true;
        module_ = Player_Load(MUSIC_FILE, 64, 0);
        return module_;
    }

    // Starts the "wav" driver on a new file `name` in the test's directory.
    MODULE* startWav(const std::string& name)
    {
        wav_ = dir_.path() / name;
        return start("wav", "file=" + wav_.string());
    }

    // Shuts the library down, which completes the wav file.
    void stop()
    {
        if (module_) {
            Player_Stop();
            Player_Free(module_);
            module_ = nullptr;
        }
        if (running_)
            MikMod_Exit();
        running_ = false;
    }

    const fs::path& wav() const { return wav_; }

    // Seconds of music mixed from just after the first update (whose first
    // row sets the module's own speed and tempo) until play reaches the last
    // order, with `tempo` set in between. Every update of a driver mixes the
    // same number of frames, so the frames after the change are the file's
    // share of them.
    double secondsToLastOrder(int tempo, const std::string& name)
    {
        MODULE* mod = startWav(name);
        if (!mod)
            return 0;
        lastOrder_ = mod->numpos - 1;
        Player_Start(mod);
        MikMod_Update();
        Player_SetTempo(UWORD(tempo));
        int updates = 0;
        for (; updates < kMaxUpdates && Player_GetOrder() < lastOrder_; ++updates)
            MikMod_Update();
        EXPECT_EQ(Player_GetOrder(), lastOrder_);
        stop();
        return seconds(wavSamples(wav_)) * updates / (updates + 1);
    }

    // The module's last order, once secondsToLastOrder has loaded it.
    int lastOrder_ = 0;

private:
    TempDir dir_;
    fs::path wav_;
    MODULE* module_ = nullptr;
    bool running_ = false;
};

TEST(MusicFile, RegeneratesByteForByte)
{
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path fresh = dir.path() / "myold64.mod";
    const std::string command = std::string("\"") + MAKEMUSIC + "\" \"" + fresh.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<char> committed = readFile(MUSIC_FILE);
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(readFile(fresh) == committed)
        << "data/myold64.mod is not what tools/ makes: run the music target";
    // libmikmod ignores an "M.K." module's restart byte, but other players
    // honour it: the song must wrap to its first order there as well.
    ASSERT_GT(committed.size(), 951u);
    EXPECT_EQ(committed[951], 0);
}

TEST_F(Music, LoadsAsAFourChannelSongAtTempo125Speed6)
{
    MODULE* mod = start("nosound", "");
    ASSERT_NE(mod, nullptr) << MikMod_strerror(MikMod_errno);
    EXPECT_EQ(mod->numchn, 4);
    // The game takes its normal tempo from here, right after loading.
    EXPECT_EQ(mod->bpm, kNormalTempo);
    EXPECT_GE(mod->numpos, 8);
    // The speed and tempo effects of the first row take hold once it plays.
    Player_Start(mod);
    MikMod_Update();
    EXPECT_EQ(mod->sngspd, 6);
    EXPECT_EQ(mod->bpm, kNormalTempo);
}

TEST_F(Music, PlaysAtLeastAMinuteThenWrapsToTheStart)
{
    MODULE* mod = startWav("wrap.wav");
    ASSERT_NE(mod, nullptr) << MikMod_strerror(MikMod_errno);
    mod->wrap = 1;
    Player_Start(mod);
    int last = 0;
    for (int i = 0; i < kMaxUpdates && Player_GetOrder() >= last; ++i) {
        last = Player_GetOrder();
        MikMod_Update();
    }
    EXPECT_EQ(last, mod->numpos - 1);
    EXPECT_EQ(Player_GetOrder(), 0);
    EXPECT_TRUE(Player_Active());
    stop();
    EXPECT_GE(seconds(wavSamples(wav())), 60.0);
}

static double rms(const std::vector<int16_t>& s, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

TEST_F(Music, RendersThroughTheWavDriverWithNoQuietSecond)
{
    MODULE* mod = startWav("render.wav");
    ASSERT_NE(mod, nullptr) << MikMod_strerror(MikMod_errno);
    mod->wrap = 0;
    Player_Start(mod);
    for (int i = 0; i < kMaxUpdates && Player_Active(); ++i)
        MikMod_Update();
    stop();
    const std::vector<int16_t> s = wavSamples(wav());
    ASSERT_GE(seconds(s), 60.0);
    EXPECT_GT(rms(s, 0, s.size()), 2000.0);
    // Not one second of the song may fall quiet (the intro's quietest is
    // about 1000).
    const size_t second = 2 * kMixRate;
    for (size_t from = 0; from + second <= s.size(); from += second)
        EXPECT_GT(rms(s, from, from + second), 500.0) << "quiet at " << from / second << " s";
}

TEST_F(Music, RowsRunHalfAgainAsFastAtTempo187)
{
    const double normal = secondsToLastOrder(kNormalTempo, "normal.wav");
    const double fast = secondsToLastOrder(kFastTempo, "fast.wav");
    ASSERT_GT(fast, 0.0);
    // A row lasts 120 ms at tempo 125; an update of the wav driver mixes 0.19 s.
    EXPECT_NEAR(normal, lastOrder_ * kRows * 0.120, 0.5);
    EXPECT_NEAR(normal / fast, 1.5, 0.02);
}
