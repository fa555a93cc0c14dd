// beats.cpp -- the desktop's steady beats: the music's mixing every 50 ms,
// the close a signal asked for, every 20 ms, and through sdl12-compat the
// look for pads plugged in or pulled out, every 500 ms. Classic SDL 1.2's
// timer thread wakes every millisecond, due or not, and that alone costs a
// resting screen two per cent of a core; so each beat is a thread of its
// own that sleeps out its interval, and the media layer's timers are never
// started. Called by initSound, catchTermination and watchPads; shutDown
// stops the beats before the music they mix goes down.
#include "platform/platform.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Never destroyed: a way out that skips shutDown leaves beats running
// while the program's statics go, and they must find their lock in place.
// Each beat's thread is let go as it starts and counts itself out as it
// ends, whether its tick answered 0 or the beats were stopped: a beat that
// has ended leaves no thread behind to be joined, and stopBeats waits for
// the count alone.
struct Beats {
    std::mutex lock;
    std::condition_variable stopping;
    std::condition_variable ended;
    bool stopAsked = false;
    int running = 0;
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
            break;
        lock.unlock();
        interval = tick(interval, nullptr);
        lock.lock();
    }
    beats.running--;
    beats.ended.notify_all();
}

// The new thread counts as running before it can take the lock to count
// itself out.
void startBeat(Uint32 interval, BeatTick tick)
{
    std::lock_guard<std::mutex> lock(beats.lock);
    beats.stopAsked = false;
    std::thread(beat, interval, tick).detach();
    beats.running++;
}

void stopBeats()
{
    std::unique_lock<std::mutex> lock(beats.lock);
    beats.stopAsked = true;
    beats.stopping.notify_all();
    beats.ended.wait(lock, [] { return beats.running == 0; });
}

Uint32 mediaLayerParts()
{
    return 0xFFFF & ~SDL_INIT_TIMER;
}
