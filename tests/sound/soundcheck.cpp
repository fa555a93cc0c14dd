// soundcheck.cpp -- judges a recording of the game's music against a clean
// render of the same module through libmikmod's wav driver, at the game's
// settings (the library's own mixing mode with software music, volume 20,
// the module's tempo or half as fast again).
//
//   soundcheck --module M --recording R.raw
//              --judge WHAT normal|fast FROM TO [--judge ...]
//
// R.raw is what the sound server played: 16-bit little-endian stereo at
// 44,100 frames a second. In each judged stretch (FROM and TO in seconds
// into R.raw; WHAT names it in the report) the
// music must play without a silence of 5 ms or more, at the render's tempo
// within 1 %, and with no step between two samples larger than the largest
// in the render. The tempo is read off where stretches of the recording
// are found, sample for sample, in the render: the render's position
// against the recording's time. Prints the figures; exit status 0 when all
// three hold, 1 when one fails, 2 on a usage or file error.
#include <mikmod.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kGameVolume = 20;
// A silence this long inside the music is a gap: 5 ms.
constexpr int kGapFrames = kRate * 5 / 1000;
// A sample this close to zero is silent.
constexpr int kQuiet = 2;
// Frames hashed to find a stretch, and frames compared to accept it.
constexpr int kKeyFrames = 16;
constexpr int kMatchFrames = 2048;
// A stretch is looked for every 50 ms of the recording, and counts only
// where it is found in at most a few places.
constexpr int kStep = kRate / 20;
constexpr long kMostPlaces = 64;

using Frames = std::vector<int16_t>;  // interleaved left, right

struct Stretch {
    std::string what;
    bool fast;
    double from, to;
};

struct Options {
    std::string module, recording;
    std::vector<Stretch> stretches;
};

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; i++) {
        std::string name = argv[i];
        if (name == "--module" && i + 1 < argc) {
            o.module = argv[++i];
        } else if (name == "--recording" && i + 1 < argc) {
            o.recording = argv[++i];
        } else if (name == "--judge" && i + 4 < argc) {
            std::string tempo = argv[i + 2];
            Stretch s{argv[i + 1], tempo == "fast", std::atof(argv[i + 3]), std::atof(argv[i + 4])};
            if ((tempo != "fast" && tempo != "normal") || s.to <= s.from)
                return false;
            o.stretches.push_back(s);
            i += 4;
        } else {
            return false;
        }
    }
    return !o.module.empty() && !o.recording.empty() && !o.stretches.empty();
}

std::vector<char> readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Frames samplesOf(const char* bytes, size_t size)
{
    Frames s(size / 2);
    std::memcpy(s.data(), bytes, s.size() * 2);
    return s;
}

// The render holds the tempo it was given across the song's wrap, where
// the library and the module's first row would set the module's own.
// The hook runs inside the library's lock: it may call no Player_ function.
std::atomic<int> renderTempo{0};
MODULE* rendered = nullptr;
MikMod_player_t libraryPlayer = nullptr;

void playerKeepingTempo()
{
    libraryPlayer();
    if (rendered && renderTempo > 0)
        rendered->bpm = (UWORD)renderTempo.load();
}

// Two whole loops of the song and a little more, as the game would play
// it from its start.
bool render(const std::string& path, bool fast, Frames& out)
{
    char dir[] = "/tmp/soundcheck.XXXXXX";
    if (!mkdtemp(dir))
        return false;
    std::string wav = std::string(dir) + "/render.wav";
    // Registered twice, the library's lists would run in a circle.
    static bool registered = false;
    if (!registered) {
        MikMod_RegisterAllDrivers();
        MikMod_RegisterAllLoaders();
        registered = true;
    }
    md_device = (UWORD)MikMod_DriverFromAlias((CHAR*)"wav");
    md_mode |= DMODE_SOFT_MUSIC;
    std::string params = "file=" + wav;
    bool ok = MikMod_Init(params.c_str()) == 0;
    MODULE* module = ok ? Player_Load(path.c_str(), 64, 0) : nullptr;
    if (module) {
        module->wrap = 1;
        module->flags |= UF_HIGHBPM;
        int tempo = fast ? (int)(module->bpm * 1.5) : module->bpm;
        Player_Start(module);
        Player_SetVolume(kGameVolume);
        Player_SetTempo((UWORD)tempo);
        renderTempo = tempo;
        rendered = module;
        libraryPlayer = MikMod_RegisterPlayer(playerKeepingTempo);
        int wraps = 0, lastPos = 0, updates = 0;
        while (wraps < 2 && updates++ < 100000) {
            MikMod_Update();
            if (module->sngpos < lastPos)
                wraps++;
            lastPos = module->sngpos;
        }
        for (int extra = 0; extra < 200; extra++)
            MikMod_Update();
        Player_Stop();
        MikMod_RegisterPlayer(libraryPlayer);
        rendered = nullptr;
        Player_Free(module);
    } else {
        std::fprintf(stderr, "soundcheck: cannot render %s: %s\n", path.c_str(),
                     MikMod_strerror(MikMod_errno));
    }
    MikMod_Exit();
    std::vector<char> file = readWhole(wav);
    unlink(wav.c_str());
    rmdir(dir);
    if (!module || file.size() <= 44)
        return false;
    out = samplesOf(file.data() + 44, file.size() - 44);
    return true;
}

bool quiet(const Frames& s, size_t frame)
{
    return std::abs(s[2 * frame]) <= kQuiet && std::abs(s[2 * frame + 1]) <= kQuiet;
}

struct Silence {
    size_t longest = 0;     // frames
    size_t inGaps = 0;      // frames in silences of 5 ms or more
};

Silence silences(const Frames& s, size_t from, size_t to)
{
    Silence r;
    size_t run = 0;
    for (size_t f = from; f <= to; f++) {
        if (f < to && quiet(s, f)) {
            run++;
            continue;
        }
        r.longest = std::max(r.longest, run);
        if (run >= (size_t)kGapFrames) {
            r.inGaps += run;
            if (std::getenv("SOUNDCHECK_VERBOSE"))
                std::printf("  silence of %.1f ms at %.3f s\n", 1000.0 * (double)run / kRate,
                            (double)(f - run) / kRate);
        }
        run = 0;
    }
    return r;
}

int largestJump(const Frames& s, size_t from, size_t to)
{
    int largest = 0;
    for (size_t f = from + 1; f < to; f++)
        for (int c = 0; c < 2; c++)
            largest = std::max(largest, std::abs(s[2 * f + c] - s[2 * (f - 1) + c]));
    return largest;
}

uint64_t keyAt(const Frames& s, size_t frame)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 2 * frame; i < 2 * (frame + kKeyFrames); i++) {
        h ^= (uint16_t)s[i];
        h *= 1099511628211ull;
    }
    return h;
}

bool sameStretch(const Frames& a, size_t at, const Frames& b, size_t bt)
{
    return std::memcmp(&a[2 * at], &b[2 * bt], 4 * kMatchFrames) == 0;
}

struct Match {
    double time;      // seconds into the recording
    double position;  // seconds into the render
};

// Every 50 ms of the recording, the places of the render that hold the
// same 2,048 frames.
struct Found {
    double time;                    // seconds into the recording
    std::vector<double> positions;  // seconds into the render
};

std::vector<Found> findInRender(const Frames& rec, size_t from, size_t to, const Frames& ren)
{
    std::vector<std::pair<uint64_t, uint32_t>> index;
    size_t renFrames = ren.size() / 2;
    for (size_t p = 0; p + kMatchFrames < renFrames; p++)
        if (!quiet(ren, p))
            index.emplace_back(keyAt(ren, p), (uint32_t)p);
    std::sort(index.begin(), index.end());
    std::vector<Found> found;
    for (size_t t = from; t + kMatchFrames <= to; t += kStep) {
        Found f{(double)t / kRate, {}};
        auto same = std::equal_range(index.begin(), index.end(),
                                     std::make_pair(keyAt(rec, t), (uint32_t)0),
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
        // A stretch found in very many places (a held level, say) tells
        // nothing of where the music stands.
        if (same.second - same.first > kMostPlaces)
            continue;
        for (auto i = same.first; i != same.second; ++i)
            if (sameStretch(rec, t, ren, i->second))
                f.positions.push_back((double)i->second / kRate);
        found.push_back(f);
    }
    return found;
}

// Where the song repeats itself a stretch is found in several places: the
// course through them that moves least against the recording's time from
// one stretch to the next (the music keeps its place, or drifts slowly
// when it plays at another tempo), starting from the place that most
// other stretches agree with.
std::vector<Match> followCourse(const std::vector<Found>& found)
{
    auto lead = [](const Found& f, double p) { return p - f.time; };
    // Stretches agreeing on a lead, counted in 2 ms steps of it.
    std::map<long, size_t> votes;
    for (const Found& f : found) {
        std::set<long> leads;
        for (double p : f.positions)
            for (long near = -1; near <= 1; near++)
                leads.insert(std::lround(lead(f, p) * 500) + near);
        for (long l : leads)
            votes[l]++;
    }
    double bestLead = 0;
    size_t bestVotes = 0;
    for (const auto& v : votes)
        if (v.second > bestVotes) {
            bestVotes = v.second;
            bestLead = (double)v.first / 500;
        }
    std::vector<Match> course;
    double current = bestLead;
    for (const Found& f : found) {
        if (f.positions.empty())
            continue;
        double best = f.positions[0];
        for (double p : f.positions)
            if (std::fabs(lead(f, p) - current) < std::fabs(lead(f, best) - current))
                best = p;
        current = lead(f, best);
        course.push_back({f.time, best});
        if (std::getenv("SOUNDCHECK_VERBOSE"))
            std::printf("  %.3f s plays the render's %.3f s\n", f.time, best);
    }
    return course;
}

// The least-squares slope of render position against recording time.
double tempoRatio(const std::vector<Match>& m)
{
    double n = (double)m.size(), st = 0, sp = 0, stt = 0, stp = 0;
    for (const Match& x : m) {
        st += x.time;
        sp += x.position;
        stt += x.time * x.time;
        stp += x.time * x.position;
    }
    double d = n * stt - st * st;
    return d > 0 ? (n * stp - st * sp) / d : 0;
}

// The figures of one stretch against the render; true when all three hold.
bool judge(const Frames& rec, size_t from, size_t to, const Frames& ren, const Stretch& st)
{
    size_t renFrames = ren.size() / 2;
    Silence gaps = silences(rec, from, to);
    // The render's own silences and steps, from its first sound on.
    size_t renStart = 0;
    while (renStart < renFrames && quiet(ren, renStart))
        renStart++;
    Silence renGaps = silences(ren, renStart, renFrames);
    int jump = largestJump(rec, from, to), renJump = largestJump(ren, renStart, renFrames);
    std::vector<Found> found = findInRender(rec, from, to, ren);
    std::vector<Match> matches = followCourse(found);
    size_t tried = found.size();
    double ratio = matches.size() >= 2 ? tempoRatio(matches) : 0;

    std::printf("%s: %.2f s to %.2f s of the recording, %s tempo\n", st.what.c_str(),
                (double)from / kRate, (double)to / kRate, st.fast ? "fast" : "normal");
    std::printf("  silence: longest %.1f ms, %.1f %% of the time in gaps of 5 ms or more"
                " (render: longest %.1f ms)\n",
                1000.0 * (double)gaps.longest / kRate,
                100.0 * (double)gaps.inGaps / (double)(to - from),
                1000.0 * (double)renGaps.longest / kRate);
    std::printf("  tempo: %.4f of the render's, from %zu of %zu stretches found sample for"
                " sample\n", ratio, matches.size(), tried);
    std::printf("  largest step between samples: %d (render: %d)\n", jump, renJump);

    bool ok = true;
    if (gaps.longest >= (size_t)kGapFrames) {
        std::printf("  FAIL: a silence of %.1f ms inside the music, %.1f %% of the time in"
                    " silences\n", 1000.0 * (double)gaps.longest / kRate,
                    100.0 * (double)gaps.inGaps / (double)(to - from));
        ok = false;
    }
    if (matches.size() < 2 || std::fabs(ratio - 1.0) > 0.01) {
        std::printf("  FAIL: the music does not play at the render's tempo within 1 %%\n");
        ok = false;
    }
    if (jump > renJump) {
        std::printf("  FAIL: a step of %d between samples, larger than any in the render\n", jump);
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: soundcheck --module M --recording R.raw "
                             "--judge WHAT normal|fast FROM TO [--judge ...]\n");
        return 2;
    }
    std::vector<char> bytes = readWhole(o.recording);
    Frames rec = samplesOf(bytes.data(), bytes.size());
    size_t recFrames = rec.size() / 2;
    Frames renders[2];
    bool ok = true;
    for (const Stretch& st : o.stretches) {
        size_t from = (size_t)(st.from * kRate);
        size_t to = std::min((size_t)(st.to * kRate), recFrames);
        if (from + kRate > to) {
            std::fprintf(stderr, "soundcheck: %s: the recording holds %.2f s, not %.2f to %.2f s\n",
                         st.what.c_str(), (double)recFrames / kRate, st.from, st.to);
            return 2;
        }
        Frames& ren = renders[st.fast];
        if (ren.empty() && !render(o.module, st.fast, ren))
            return 2;
        ok = judge(rec, from, to, ren, st) && ok;
    }
    return ok ? 0 : 1;
}
