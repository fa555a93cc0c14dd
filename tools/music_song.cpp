// music_song.cpp -- the tune itself: note tables a bar at a time, turned into
// ProTracker patterns. Speed 6 at tempo 125 makes a row a sixteenth note.
#include "music.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

// Rows in one bar of 4/4.
static constexpr int kBarRows = 16;
// Bars in one pattern.
static constexpr int kBars = kRows / kBarRows;

// The channels, in ProTracker's left-right-right-left order.
enum Channel { kLeadChannel, kArpChannel, kBassChannel, kDrumChannel };

// ProTracker effects used by the tune.
enum Effect : uint8_t {
    kArpeggio = 0x0,
    kVibrato = 0x4,
    kPanning = 0x8,
    kSetVolume = 0xC,
    kSetSpeed = 0xF,
};

// Speed (ticks a row) and tempo of the tune, both set by Fxx on its first row.
static constexpr int kSpeed = 6;
static constexpr int kTempo = 125;
// Where each channel sits, 0x00 left to 0xFF right: softer than the Amiga's
// hard left and right, so that headphones do not get the lead in one ear.
static constexpr uint8_t kPan[kChannels] = {0x58, 0xA8, 0x90, 0x70};
// Vibrato on held notes: speed 5, depth 3.
static constexpr uint8_t kVibratoParam = 0x53;
// Volume of a lead note written in lower case (an echo), out of 64.
static constexpr uint8_t kSoftVolume = 0x18;
// Volume of a ghost snare, out of 64.
static constexpr uint8_t kGhostVolume = 0x20;

// ProTracker's periods, finetune 0, C-1 to B-3.
static constexpr uint16_t kPeriods[36] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
};
// Semitones from C-1 of the notes at which the drums were made (C-2, C-3).
static constexpr int kNoteC2 = 12;
static constexpr int kNoteC3 = 24;

// ---------------------------------------------------------------------------
// Rhythms, one character a row.

// Bass: R the chord's root, O its octave, F its fifth, ^ a cut, . nothing new.
static const char kBassRest[] = "................";
static const char kBassDrive[] = "R.O.R.O.R.O.R.O.";
static const char kBassSkip[] = "R..R..O.R..R..OF";
static const char kBassBounce[] = "RORORORORORORORO";
static const char kBassPump[] = "R.R.R.R.R.R.R.R.";
static const char kBassHold[] = "R.......O.......";
static const char kBassTurn[] = "R.R.O.O.F.F.O.O.";

// Arpeggio: x strikes the chord, - keeps it rolling, ^ cuts it, . nothing.
static const char kArpEighths[] = "x-x-x-x-x-x-x-x-";
static const char kArpOffbeat[] = "^.x-^.x-^.x-^.x-";
static const char kArpQuarters[] = "x---x---x---x---";
static const char kArpEnter[] = "..x-x-x-x-x-x-x-";
static const char kArpLast[] = "x---x---x---x-^.";

// Drums: k kick, K kick with crash, s snare, r ghost snare, h hat, . nothing.
static const char kDrumsStart[] = "K...............";
static const char kDrumsHats[] = "h.h.h.h.h.h.h.h.";
static const char kDrumsKicks[] = "k.h.k.h.k.h.k.h.";
static const char kDrumsBeat[] = "k.h.s.h.k.khs.h.";
static const char kDrumsCrash[] = "K.h.s.h.k.khs.h.";
static const char kDrumsBusy[] = "k.hhs.hhk.khs.hh";
static const char kDrumsFill[] = "k.h.s.h.k.h.srss";
static const char kDrumsFill2[] = "k.s.s.k.s.s.srsr";
static const char kDrumsHalf[] = "k...h...s...h...";
static const char kDrumsHalfEnd[] = "k...h...s...s.rs";
static const char kDrumsBuild1[] = "k...s...k...s...";
static const char kDrumsBuild2[] = "k.s.k.s.k.s.k.s.";
static const char kDrumsRoll[] = "srsrsrsrssssssss";

// ---------------------------------------------------------------------------
// Melodies, sixteen tracker tokens a bar: a note (C-2, C#3; lower case plays
// it as an echo), "." nothing new, "^" a cut, "~" vibrato on the held note.

static const char* const kLeadRest[kBars] = {
    ". . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . . . . .",
    ". . . . . . . . . . . . C-3 . D-3 .",
};

static const char* const kVerseA[kBars] = {
    "E-3 . . G-3 . . E-3 . D-3 . C-3 . D-3 . E-3 .",
    "D-3 . . B-2 . . G-2 . . . . . B-2 . D-3 .",
    "C-3 . . E-3 . . A-3 . G-3 . E-3 . C-3 . E-3 .",
    "F-3 . . E-3 . . C-3 . . . . . C-3 . D-3 .",
};

static const char* const kVerseB[kBars] = {
    "E-3 . . G-3 . . E-3 . D-3 . C-3 . D-3 . E-3 .",
    "D-3 . . B-2 . . G-2 . . . A-2 . B-2 . D-3 .",
    "C-3 . . A-2 . . F-2 . A-2 . C-3 . F-3 . E-3 .",
    "D-3 . . . ~ ~ ~ ~ G-2 . A-2 . B-2 . D-3 .",
};

static const char* const kChorusA[kBars] = {
    "C-3 . F-3 . A-3 . . . c-3 . G-3 . F-3 . G-3 .",
    "D-3 . G-3 . B-3 . . . d-3 . A-3 . G-3 . A-3 .",
    "E-3 . G-3 . B-3 . . . e-3 . A-3 . G-3 . E-3 .",
    "A-3 . . . ~ ~ ~ ~ ^ . E-3 . D-3 . B-2 .",
};

static const char* const kChorusB[kBars] = {
    "C-3 . F-3 . A-3 . . . c-3 . G-3 . F-3 . G-3 .",
    "D-3 . G-3 . B-3 . . . d-3 . A-3 . G-3 . A-3 .",
    "G-3 . . . E-3 . . . G-3 . A-3 . G-3 . E-3 .",
    "C-3 . . . ~ ~ ~ ~ ~ ~ ~ ~ ^ . . .",
};

static const char* const kBreakdown[kBars] = {
    "E-3 . ~ ~ ~ ~ ~ ~ D-3 . ~ ~ C-3 . ~ ~",
    "C-3 . ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ A-2 . a-2 .",
    "G-2 . ~ ~ ~ ~ ~ ~ C-3 . ~ ~ E-3 . ~ ~",
    "D-3 . ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ^ . . .",
};

static const char* const kBuild[kBars] = {
    "C-3 . F-3 . A-3 . . . ^ . a-3 . . . . .",
    "D-3 . G-3 . B-3 . . . ^ . b-3 . . . . .",
    "C-3 . E-3 . A-3 . . . ^ . a-3 . . . . .",
    "G-2 A-2 B-2 C-3 D-3 E-3 F-3 G-3 A-3 B-3 . . ^ . . .",
};

static const char* const kOutro[kBars] = {
    "A-3 . . G-3 . . E-3 . . . . . C-3 . D-3 .",
    "C-3 . . A-2 . . F-2 . . . f-2 . ^ . . .",
    "B-2 . . D-3 . . G-3 . . . F-3 . D-3 . B-2 .",
    "D-3 . ~ ~ ~ ~ ~ ~ ^ . d-3 . . . . .",
};

// ---------------------------------------------------------------------------
// Sections: one pattern each, a chord, a bass, an arpeggio and a drum rhythm
// for each of its four bars, and a melody.

struct Section {
    const char* chords[kBars];
    const char* bass[kBars];
    const char* arp[kBars];
    const char* drums[kBars];
    Instrument lead;
    const char* const* melody;
};

static const Section kIntro = {
    {"C", "G", "Am", "F"},
    {kBassRest, kBassRest, kBassDrive, kBassDrive},
    {kArpEnter, kArpEighths, kArpEighths, kArpEighths},
    {kDrumsStart, kDrumsHats, kDrumsKicks, kDrumsFill},
    kLead, kLeadRest,
};

static const Section kVerse1 = {
    {"C", "G", "Am", "F"},
    {kBassDrive, kBassDrive, kBassDrive, kBassDrive},
    {kArpEighths, kArpEighths, kArpEighths, kArpEighths},
    {kDrumsCrash, kDrumsBeat, kDrumsBeat, kDrumsBeat},
    kLead, kVerseA,
};

static const Section kVerse2 = {
    {"C", "G", "F", "G"},
    {kBassDrive, kBassDrive, kBassDrive, kBassTurn},
    {kArpEighths, kArpEighths, kArpEighths, kArpEighths},
    {kDrumsBeat, kDrumsBeat, kDrumsBeat, kDrumsFill},
    kLead, kVerseB,
};

static const Section kChorus1 = {
    {"F", "G", "Em", "Am"},
    {kBassBounce, kBassBounce, kBassBounce, kBassBounce},
    {kArpEighths, kArpEighths, kArpEighths, kArpEighths},
    {kDrumsCrash, kDrumsBusy, kDrumsBusy, kDrumsBusy},
    kLeadBright, kChorusA,
};

static const Section kChorus2 = {
    {"F", "G7", "C", "C"},
    {kBassBounce, kBassBounce, kBassBounce, kBassDrive},
    {kArpEighths, kArpEighths, kArpEighths, kArpQuarters},
    {kDrumsCrash, kDrumsBusy, kDrumsBusy, kDrumsFill2},
    kLeadBright, kChorusB,
};

static const Section kBreak = {
    {"Am", "F", "C", "Gsus"},
    {kBassHold, kBassHold, kBassHold, kBassHold},
    {kArpQuarters, kArpQuarters, kArpQuarters, kArpQuarters},
    {kDrumsHalf, kDrumsHalf, kDrumsHalf, kDrumsHalfEnd},
    kLead, kBreakdown,
};

static const Section kBuildUp = {
    {"F", "G", "Am", "G"},
    {kBassPump, kBassPump, kBassPump, kBassPump},
    {kArpEighths, kArpEighths, kArpEighths, kArpEighths},
    {kDrumsBuild1, kDrumsBuild1, kDrumsBuild2, kDrumsRoll},
    kLeadBright, kBuild,
};

static const Section kVerse3 = {
    {"C", "G", "Am", "F"},
    {kBassSkip, kBassSkip, kBassSkip, kBassDrive},
    {kArpOffbeat, kArpOffbeat, kArpOffbeat, kArpOffbeat},
    {kDrumsCrash, kDrumsBusy, kDrumsBusy, kDrumsBusy},
    kLead, kVerseA,
};

static const Section kVerse4 = {
    {"C", "G", "F", "G"},
    {kBassSkip, kBassSkip, kBassSkip, kBassTurn},
    {kArpOffbeat, kArpOffbeat, kArpOffbeat, kArpEighths},
    {kDrumsBusy, kDrumsBusy, kDrumsBusy, kDrumsFill},
    kLead, kVerseB,
};

static const Section kOutroTurn = {
    {"Am", "F", "G", "G7"},
    {kBassDrive, kBassDrive, kBassDrive, kBassTurn},
    {kArpEighths, kArpEighths, kArpEighths, kArpLast},
    {kDrumsBeat, kDrumsBeat, kDrumsBeat, kDrumsFill2},
    kLead, kOutro,
};

// The order the sections play in: twelve orders of 7.68 s (92 s), then back
// to the intro.
static const Section* const kArrangement[] = {
    &kIntro, &kVerse1, &kVerse2, &kChorus1, &kChorus2, &kBreak,
    &kBuildUp, &kVerse3, &kVerse4, &kChorus1, &kChorus2, &kOutroTurn,
};

// ---------------------------------------------------------------------------
// Turning the tables into cells.

[[noreturn]] static void fail(const std::string& what)
{
    std::fprintf(stderr, "makemusic: %s\n", what.c_str());
    std::exit(1);
}

// A chord: its root as a pitch class (0 = C) and the arpeggio's two steps.
struct Chord {
    int root;
    uint8_t steps;
};

static int pitchClass(char letter)
{
    static const std::map<char, int> classes = {
        {'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    const auto found = classes.find(char(std::toupper(letter)));
    if (found == classes.end())
        fail(std::string("not a note name: ") + letter);
    return found->second;
}

// "C", "Am", "G7", "Gsus", with an optional '#' after the letter.
static Chord parseChord(const std::string& name)
{
    static const std::map<std::string, uint8_t> kinds = {
        {"", 0x47}, {"m", 0x37}, {"7", 0x4A}, {"sus", 0x57}};
    size_t at = 1;
    int root = pitchClass(name.at(0));
    if (name.size() > 1 && name[1] == '#') {
        root = (root + 1) % 12;
        at = 2;
    }
    const auto kind = kinds.find(name.substr(at));
    if (kind == kinds.end())
        fail("unknown chord " + name);
    return {root, kind->second};
}

static Cell noteCell(int semitone, int sample)
{
    if (semitone < 0 || semitone >= 36)
        fail("note outside ProTracker's three octaves");
    return {kPeriods[semitone], uint8_t(sample), 0, 0};
}

static Cell effectCell(uint8_t effect, uint8_t param)
{
    return {0, 0, effect, param};
}

static void expectRows(const std::string& rhythm, size_t rows)
{
    if (rhythm.size() != rows)
        fail("a bar needs 16 rows: \"" + rhythm + "\"");
}

static void writeBass(Pattern& p, int firstRow, const Chord& chord, const std::string& rhythm)
{
    expectRows(rhythm, kBarRows);
    for (int i = 0; i < kBarRows; ++i) {
        Cell& cell = p[firstRow + i][kBassChannel];
        switch (rhythm[i]) {
        case 'R': cell = noteCell(chord.root, kBass); break;
        case 'O': cell = noteCell(chord.root + 12, kBass); break;
        case 'F': cell = noteCell(chord.root + 7, kBass); break;
        case '^': cell = effectCell(kSetVolume, 0); break;
        case '.': break;
        default: fail("bad bass rhythm " + rhythm);
        }
    }
}

// The arpeggio plays the chord from its root in the second octave; each row
// that keeps it rolling repeats the arpeggio effect, which lasts one row.
static void writeArp(Pattern& p, int firstRow, const Chord& chord, const std::string& rhythm)
{
    expectRows(rhythm, kBarRows);
    for (int i = 0; i < kBarRows; ++i) {
        Cell& cell = p[firstRow + i][kArpChannel];
        switch (rhythm[i]) {
        case 'x': cell = noteCell(chord.root + 12, kArp); cell.param = chord.steps; break;
        case '-': cell = effectCell(kArpeggio, chord.steps); break;
        case '^': cell = effectCell(kSetVolume, 0); break;
        case '.': break;
        default: fail("bad arpeggio rhythm " + rhythm);
        }
    }
}

static Cell drumCell(char hit)
{
    switch (hit) {
    case 'k': return noteCell(kNoteC2, kKick);
    case 'K': return noteCell(kNoteC3, kCrash);
    case 's': return noteCell(kNoteC3, kSnare);
    case 'r': {
        Cell ghost = noteCell(kNoteC3, kSnare);
        ghost.effect = kSetVolume;
        ghost.param = kGhostVolume;
        return ghost;
    }
    case 'h': return noteCell(kNoteC3, kHat);
    case '.': return {};
    default: fail(std::string("bad drum ") + hit);
    }
}

static void writeDrums(Pattern& p, int firstRow, const std::string& rhythm)
{
    expectRows(rhythm, kBarRows);
    for (int i = 0; i < kBarRows; ++i)
        p[firstRow + i][kDrumChannel] = drumCell(rhythm[i]);
}

// "C-3", "F#2", or "e-3" for the same note played softly.
static Cell leadNote(const std::string& token, Instrument lead)
{
    if (token.size() != 3 || (token[1] != '-' && token[1] != '#') || token[2] < '1' || token[2] > '3')
        fail("bad note " + token);
    const int semitone = (token[2] - '1') * 12 + pitchClass(token[0]) + (token[1] == '#');
    Cell cell = noteCell(semitone, lead);
    if (std::islower(static_cast<unsigned char>(token[0]))) {
        cell.effect = kSetVolume;
        cell.param = kSoftVolume;
    }
    return cell;
}

static Cell leadCell(const std::string& token, Instrument lead)
{
    if (token == ".")
        return {};
    if (token == "^")
        return effectCell(kSetVolume, 0);
    if (token == "~")
        return effectCell(kVibrato, kVibratoParam);
    return leadNote(token, lead);
}

static void writeLead(Pattern& p, int firstRow, Instrument lead, const std::string& bar)
{
    std::istringstream tokens(bar);
    std::string token;
    int row = 0;
    while (tokens >> token) {
        if (row == kBarRows)
            fail("a bar needs 16 rows: \"" + bar + "\"");
        p[firstRow + row++][kLeadChannel] = leadCell(token, lead);
    }
    if (row != kBarRows)
        fail("a bar needs 16 rows: \"" + bar + "\"");
}

static Pattern compose(const Section& s)
{
    Pattern p{};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord chord = parseChord(s.chords[bar]);
        const int firstRow = bar * kBarRows;
        writeLead(p, firstRow, s.lead, s.melody[bar]);
        writeArp(p, firstRow, chord, s.arp[bar]);
        writeBass(p, firstRow, chord, s.bass[bar]);
        writeDrums(p, firstRow, s.drums[bar]);
    }
    return p;
}

static bool effectFree(const Cell& cell)
{
    return cell.effect == 0 && cell.param == 0;
}

// Puts an effect into the first channel of `row` that has none yet.
static void addToRow(std::array<Cell, kChannels>& row, uint8_t effect, uint8_t param)
{
    for (Cell& cell : row) {
        if (effectFree(cell)) {
            cell.effect = effect;
            cell.param = param;
            return;
        }
    }
    fail("no free effect column for the song's start");
}

// Gives each channel its panning on its first row without an effect.
static void addPanning(Pattern& p)
{
    for (int ch = 0; ch < kChannels; ++ch) {
        int row = 0;
        while (row < kRows && !effectFree(p[row][ch]))
            ++row;
        if (row == kRows)
            fail("no free row for a channel's panning");
        p[row][ch].effect = kPanning;
        p[row][ch].param = kPan[ch];
    }
}

// The first pattern sets speed and tempo on its first row, so that every
// player starts (and restarts at the wrap) the same way.
static void stampStart(Pattern& p)
{
    addToRow(p[0], kSetSpeed, kSpeed);
    addToRow(p[0], kSetSpeed, kTempo);
    addPanning(p);
}

Song makeSong()
{
    Song song;
    song.title = "colour tilt";
    std::map<const Section*, uint8_t> numbers;
    for (const Section* section : kArrangement) {
        if (!numbers.count(section)) {
            numbers[section] = uint8_t(song.patterns.size());
            song.patterns.push_back(compose(*section));
        }
        song.order.push_back(numbers[section]);
    }
    stampStart(song.patterns[song.order[0]]);
    return song;
}
