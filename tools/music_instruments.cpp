// music_instruments.cpp -- the tune's 8-bit instruments, synthesised in
// integer arithmetic so that every build of the generator writes the same bytes.
#include "music.h"

#include <algorithm>

// Sample rates at which the player plays a sample at C-2 (period 428) and
// C-3 (period 214) on a PAL Amiga clock, in Hz. The song plays each drum at
// one of these notes, so the drums are made at that rate.
static constexpr int kRateC2 = 8287;
static constexpr int kRateC3 = 16574;

// Samples in one cycle of the melodic waves: 32 puts C-2 near middle C.
static constexpr int kCycle = 32;

static int8_t clip8(int64_t v)
{
    return int8_t(std::clamp<int64_t>(v, -127, 127));
}

// A 32-bit phase (2^32 is one turn) to a sine of the given amplitude, by
// Bhaskara's rational approximation: close enough for a kick, and exact in
// integers, where a library sine could differ from one machine to the next.
static int sine(uint32_t phase, int amplitude)
{
    const int64_t half = 1 << 15;
    const int64_t t = (phase >> 16) & (half - 1);
    const int64_t u = t * (half - t);
    const int64_t s = 16 * u * amplitude / (5 * half * half - 4 * u);
    return (phase & 0x80000000u) ? -int(s) : int(s);
}

// A fixed-seed xorshift: the same noise on every run, -128..127.
static int noise(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return int(state >> 24) - 128;
}

// The per-sample step (in 1/65536) of an exponential fall with a time
// constant of `ms` milliseconds at `rate` samples a second.
static int64_t fallStep(int rate, int ms)
{
    return int64_t(65536) * 1000 / (int64_t(rate) * ms);
}

// Moves `value` (any fixed-point scale) one sample of the fall towards `target`.
static void fall(int64_t& value, int64_t target, int64_t step)
{
    value -= (value - target) * step >> 16;
}

// Linear interpolation from `from` to `to` as `i` runs over 0..count.
static int lerp(int from, int to, int i, int count)
{
    return from + (to - from) * i / count;
}

// Appends one cycle of a pulse wave, `width` samples high out of kCycle, with
// its low part scaled so that the cycle has no DC offset (no click on a cut).
static void pulseCycle(std::vector<int8_t>& out, int width, int high)
{
    const int low = -high * width / (kCycle - width);
    for (int i = 0; i < kCycle; ++i)
        out.push_back(clip8(i < width ? high : low));
}

// Appends one cycle of a triangle stepped to 16 levels, like the old console
// chips: the steps add the overtones that let a bass be heard on small speakers.
static void steppedTriangleCycle(std::vector<int8_t>& out, int length, int high)
{
    for (int i = 0; i < length; ++i) {
        const int ramp = i < length / 2 ? i : length - 1 - i;
        const int level = ramp * 16 / (length / 2);
        out.push_back(clip8((2 * level - 15) * high / 15));
    }
}

// Marks everything appended from `start` on as the sample's loop.
static void loopFrom(Sample& s, size_t start)
{
    s.loopStart = start;
    s.loopLength = s.data.size() - start;
}

// The main lead: a square that plucks from full level down to its sustain,
// then loops a slow sweep of the pulse width, which keeps held notes alive.
static Sample makeLead()
{
    Sample s{"lead square pwm", {}, 44, 0, 0};
    for (int c = 0; c < 24; ++c)
        pulseCycle(s.data, kCycle / 2, lerp(127, 84, c, 24));
    const size_t loop = s.data.size();
    for (int c = 0; c < 64; ++c)
        pulseCycle(s.data, 6 + std::abs(c - 32) * 10 / 32, 84);
    loopFrom(s, loop);
    return s;
}

// The chorus lead: a 25% pulse, brighter and more nasal than the square.
static Sample makeLeadBright()
{
    Sample s{"lead pulse 25%", {}, 42, 0, 0};
    for (int c = 0; c < 32; ++c)
        pulseCycle(s.data, kCycle / 4, lerp(127, 90, c, 32));
    const size_t loop = s.data.size();
    pulseCycle(s.data, kCycle / 4, 90);
    loopFrom(s, loop);
    return s;
}

// The arpeggio: a thin 12.5% pulse with a quick decay, so that each strike of
// the chord ticks and the held part stays under the lead.
static Sample makeArp()
{
    Sample s{"arp pulse 12.5%", {}, 36, 0, 0};
    for (int c = 0; c < 40; ++c)
        pulseCycle(s.data, kCycle / 8, lerp(127, 48, c, 40));
    const size_t loop = s.data.size();
    pulseCycle(s.data, kCycle / 8, 48);
    loopFrom(s, loop);
    return s;
}

// The bass: a stepped triangle with a 64-sample cycle, an octave below the
// other melodic instruments for the same note, with a short pluck.
static Sample makeBass()
{
    Sample s{"bass triangle", {}, 40, 0, 0};
    for (int c = 0; c < 12; ++c)
        steppedTriangleCycle(s.data, 2 * kCycle, lerp(127, 104, c, 12));
    const size_t loop = s.data.size();
    steppedTriangleCycle(s.data, 2 * kCycle, 104);
    loopFrom(s, loop);
    return s;
}

// Adds a kick to `mix`: a sine falling from 180 Hz to 45 Hz, driven a little
// past full scale for punch, dying away in about 50 ms steps.
static void addKick(std::vector<int>& mix, int rate)
{
    int64_t freq = int64_t(180) << 16;
    int64_t level = int64_t(160) << 16;
    uint32_t phase = 0;
    for (int& out : mix) {
        out += sine(phase, int(level >> 16));
        phase += uint32_t((freq << 16) / rate);
        fall(freq, int64_t(45) << 16, fallStep(rate, 30));
        fall(level, 0, fallStep(rate, 50));
    }
}

// Adds white noise to `mix`, falling from `level` with a time constant of `ms`.
static void addNoise(std::vector<int>& mix, int rate, int level, int ms, uint32_t seed)
{
    int64_t amp = int64_t(level) << 16;
    for (int& out : mix) {
        out += int((noise(seed) * amp >> 16) / 128);
        fall(amp, 0, fallStep(rate, ms));
    }
}

// Adds a falling tone (a snare's body) to `mix`.
static void addTone(std::vector<int>& mix, int rate, int hz, int level, int ms)
{
    int64_t freq = int64_t(hz) << 16;
    int64_t amp = int64_t(level) << 16;
    uint32_t phase = 0;
    for (int& out : mix) {
        out += sine(phase, int(amp >> 16));
        phase += uint32_t((freq << 16) / rate);
        fall(freq, int64_t(hz * 3 / 4) << 16, fallStep(rate, 40));
        fall(amp, 0, fallStep(rate, ms));
    }
}

// Takes the low end off noise already in `mix`, leaving the hiss of a cymbal.
static void highPass(std::vector<int>& mix)
{
    int previous = 0;
    for (int& out : mix) {
        const int here = out;
        out = here - previous;
        previous = here;
    }
}

// A one-shot sample from a mix: two silent bytes first (ProTracker idles on
// the first word once a one-shot has ended), a short fade at the end.
static Sample oneShot(const char* name, int volume, const std::vector<int>& mix)
{
    Sample s{name, {0, 0}, volume, 0, 0};
    const size_t fade = 32;
    for (size_t i = 0; i < mix.size(); ++i) {
        const size_t left = mix.size() - i;
        s.data.push_back(clip8(left < fade ? int64_t(mix[i]) * int64_t(left) / int64_t(fade) : mix[i]));
    }
    if (s.data.size() % 2)
        s.data.push_back(0);
    return s;
}

// Played at C-2: a quarter of a second.
static Sample makeKick()
{
    std::vector<int> mix(kRateC2 / 4);
    addKick(mix, kRateC2);
    return oneShot("kick sine drop", 64, mix);
}

// Played at C-3: a kick under a cymbal wash, to mark the start of a section.
static Sample makeCrash()
{
    std::vector<int> mix(kRateC3 / 3);
    addNoise(mix, kRateC3, 90, 110, 0x2545F491u);
    highPass(mix);
    addKick(mix, kRateC3);
    return oneShot("kick and crash", 60, mix);
}

// Played at C-3: noise over a short falling tone.
static Sample makeSnare()
{
    std::vector<int> mix(kRateC3 / 6);
    addNoise(mix, kRateC3, 120, 45, 0x9E3779B9u);
    addTone(mix, kRateC3, 200, 80, 20);
    return oneShot("snare noise", 52, mix);
}

// Played at C-3: a tick of high-passed noise.
static Sample makeHat()
{
    std::vector<int> mix(kRateC3 / 16);
    addNoise(mix, kRateC3, 110, 14, 0x85EBCA6Bu);
    highPass(mix);
    return oneShot("hat noise", 28, mix);
}

std::vector<Sample> makeInstruments()
{
    return {makeLead(), makeLeadBright(), makeArp(), makeBass(),
            makeKick(), makeCrash(), makeSnare(), makeHat()};
}
