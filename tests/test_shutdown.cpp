// test_shutdown.cpp -- leaving the game while the media layer's audio
// thread is in the middle of mixing the music: the shutdown ends that
// thread and goes on, and never waits for a thread that waits for it.
#include "harness/harness.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <semaphore.h>
#include <thread>

// This program's own definitions of three audio calls come before the media
// layer's, for the game and the music library alike. They hold the audio
// thread just inside the media layer's mixing lock, before the music
// library's mixer runs, where a busy machine may leave it for as long as it
// likes; the thread goes on the moment the game next reaches for that lock
// or closes the audio, the latest moment a scheduler could choose.
namespace {

using Mixer = void (*)(void*, Uint8*, int);
Mixer libraryMixer = nullptr;
std::atomic<bool> holdNextMix{false};
std::atomic<bool> mixHeld{false};

struct Gate {
    sem_t reached, released;
    Gate()
    {
        sem_init(&reached, 0, 0);
        sem_init(&released, 0, 0);
    }
} gate;

template <typename Function>
Function mediaLayer(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void heldMixer(void* userdata, Uint8* stream, int len)
{
    if (holdNextMix.exchange(false)) {
        mixHeld = true;
        sem_post(&gate.reached);
        sem_wait(&gate.released);
    }
    libraryMixer(userdata, stream, len);
}

void releaseTheMix()
{
    if (mixHeld.exchange(false))
        sem_post(&gate.released);
}

}  // namespace

extern "C" int SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained)
{
    static auto openAudio = mediaLayer<int (*)(SDL_AudioSpec*, SDL_AudioSpec*)>("SDL_OpenAudio");
    libraryMixer = desired->callback;
    desired->callback = heldMixer;
    int opened = openAudio(desired, obtained);
    desired->callback = libraryMixer;
    return opened;
}

extern "C" void SDL_LockAudio()
{
    static auto lockAudio = mediaLayer<void (*)()>("SDL_LockAudio");
    releaseTheMix();
    lockAudio();
}

extern "C" void SDL_CloseAudio()
{
    static auto closeAudio = mediaLayer<void (*)()>("SDL_CloseAudio");
    releaseTheMix();
    closeAudio();
}

// Ends a child that waits for ever (the media layer keeps SIGALRM for
// itself, so an alarm would not do).
static void endWhenHung()
{
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(hangLimitSeconds()));
        std::fprintf(stderr, "the shutdown hung\n");
        std::_Exit(3);
    }).detach();
}

// The window closes while a mix is under way; the game must leave with
// status 0.
TEST(ShutdownDeathTest, LeavesWhileTheAudioThreadMixes)
{
    ASSERT_NE(libraryMixer, nullptr) << "the music does not play through the media layer's audio";
    EXPECT_EXIT(
        {
            removeAtExit(workDir());
            endWhenHung();
            holdNextMix = true;
            sem_wait(&gate.reached);
            leaveProgram();
        },
        ::testing::ExitedWithCode(0), "")
        << "the shutdown and the audio thread waited on each other";
}
