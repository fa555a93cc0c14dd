// makemusic.cpp -- writes the game's music, a 4-channel ProTracker module,
// from the song and instruments made by music_song.cpp and music_instruments.cpp.
#include "music.h"

#include <cstdio>
#include <fstream>
#include <string>

// Sample slots and order-table entries in an "M.K." module.
static constexpr size_t kSampleSlots = 31;
static constexpr size_t kOrderSlots = 128;

using Bytes = std::vector<uint8_t>;

static void putText(Bytes& out, const std::string& text, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

// ProTracker's words are big-endian.
static void putWord(Bytes& out, size_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// One 30-byte sample header; lengths and loop points count 16-bit words, and
// a loop of one word is ProTracker's way of saying "no loop".
static void putSampleHeader(Bytes& out, const Sample& s)
{
    putText(out, s.name, 22);
    putWord(out, s.data.size() / 2);
    out.push_back(0);
    out.push_back(uint8_t(s.volume));
    putWord(out, s.loopLength ? s.loopStart / 2 : 0);
    putWord(out, s.loopLength ? s.loopLength / 2 : 1);
}

static void putEmptySampleHeader(Bytes& out)
{
    putText(out, "", 22);
    putWord(out, 0);
    out.push_back(0);
    out.push_back(0);
    putWord(out, 0);
    putWord(out, 1);
}

// Song length, restart position 0 (play wraps to the first order), the order
// table padded with pattern 0, and the four-channel signature.
static void putOrders(Bytes& out, const Song& song)
{
    out.push_back(uint8_t(song.order.size()));
    out.push_back(0);
    for (size_t i = 0; i < kOrderSlots; ++i)
        out.push_back(i < song.order.size() ? song.order[i] : 0);
    putText(out, "M.K.", 4);
}

// A cell's four bytes: sample number split over the high nibbles of bytes 0
// and 2, the 12-bit period, the effect and its parameter.
static void putCell(Bytes& out, const Cell& c)
{
    out.push_back(uint8_t((c.sample & 0xF0) | ((c.period >> 8) & 0x0F)));
    out.push_back(uint8_t(c.period & 0xFF));
    out.push_back(uint8_t(((c.sample & 0x0F) << 4) | (c.effect & 0x0F)));
    out.push_back(c.param);
}

static void putPattern(Bytes& out, const Pattern& p)
{
    for (const auto& row : p)
        for (const Cell& cell : row)
            putCell(out, cell);
}

static Bytes buildModule(const Song& song, const std::vector<Sample>& samples)
{
    Bytes out;
    putText(out, song.title, 20);
    for (size_t i = 0; i < kSampleSlots; ++i) {
        if (i < samples.size())
            putSampleHeader(out, samples[i]);
        else
            putEmptySampleHeader(out);
    }
    putOrders(out, song);
    for (const Pattern& p : song.patterns)
        putPattern(out, p);
    for (const Sample& s : samples)
        for (int8_t v : s.data)
            out.push_back(uint8_t(v));
    return out;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makemusic OUTPUT.mod\n");
        return 2;
    }
    const Bytes module = buildModule(makeSong(), makeInstruments());
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(module.data()), std::streamsize(module.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "makemusic: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
