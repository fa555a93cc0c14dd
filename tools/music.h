// music.h -- what the music generator's three files share: a tracker cell,
// a pattern, a sample, and the two halves that fill them (song and instruments).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Four channels, as ProTracker's "M.K." modules have them.
constexpr int kChannels = 4;
// Rows in one ProTracker pattern.
constexpr int kRows = 64;

// One note slot of a pattern: period 0 means no note, sample 0 means none
// (1-31 otherwise), effect and param as ProTracker stores them.
struct Cell {
    uint16_t period = 0;
    uint8_t sample = 0;
    uint8_t effect = 0;
    uint8_t param = 0;
};

using Pattern = std::array<std::array<Cell, kChannels>, kRows>;

// One instrument: signed 8-bit data, ProTracker volume 0-64, loop in bytes
// (both even); loopLength 0 means a one-shot sample.
struct Sample {
    std::string name;
    std::vector<int8_t> data;
    int volume = 64;
    size_t loopStart = 0;
    size_t loopLength = 0;
};

// The song as the module stores it: its patterns and the order they play in.
struct Song {
    std::string title;
    std::vector<Pattern> patterns;
    std::vector<uint8_t> order;
};

// Sample numbers (1-based, as a cell names them) of the instruments.
enum Instrument {
    kLead = 1,
    kLeadBright,
    kArp,
    kBass,
    kKick,
    kCrash,
    kSnare,
    kHat,
    kInstrumentCount = kHat
};

// Called by main: the instruments, index 0 holding sample number 1.
std::vector<Sample> makeInstruments();
// Called by main: the patterns and order table of the tune.
Song makeSong();
