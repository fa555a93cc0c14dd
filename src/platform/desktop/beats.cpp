// beats.cpp -- the desktop's steady beats: the music's mixing every 50 ms
// and the close a signal asked for, every 20 ms. Classic SDL 1.2's timer
// thread wakes every millisecond, due or not, and that alone costs a
// resting screen two per cent of a core; so each beat is a thread of its
// own that sleeps out its interval, and the media layer's timers are never
// started. Called by initSound and catchTermination; shutDown stops the
// beats before the music they mix goes down.
#include "platform/platform.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Never destroyed: a way out that skips shutDown leaves beats running
// while the program's statics go, and they must find their lock in place.
struct Beats {
    std::mutex lock;
    std::condition_variable stopping;
    bool stopAsked = false;
    std::vector<std::thread> threads;
};
static Beats& beats = *new Beats;

// Like a media layer timer: the callback's answer is the next interval,
// and 0 ends the beat.
static void beat(Uint32 interval, BeatTick tick)
{
    std::unique_lock<std::mutex> lock(beats.lock);
    while (interval > 0) {
        if (beats.stopping.wait_for(lock, std::chrono::milliseconds(interval),
                                    [] { return beats.stopAsked; }))
            return;
        lock.unlock();
        interval = tick(interval, nullptr);
        lock.lock();
    }
}

void startBeat(Uint32 interval, BeatTick tick)
{
    std::lock_guard<std::mutex> lock(beats.lock);
    beats.stopAsked = false;
    beats.threads.emplace_back(beat, interval, tick);
}

void stopBeats()
{
    {
        std::lock_guard<std::mutex> lock(beats.lock);
        beats.stopAsked = true;
    }
    beats.stopping.notify_all();
    for (std::thread& each : beats.threads)
        each.join();
    beats.threads.clear();
}

Uint32 mediaLayerParts()
{
    return 0xFFFF & ~SDL_INIT_TIMER;
}
