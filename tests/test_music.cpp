// test_music.cpp -- the music's tempo across the song's wrap to its start:
// the library and the song's first row set the module's own tempo there,
// and the screens that leave the tempo as it was must keep it. The real
// libmikmod plays on SDL's dummy audio device in real time; the song is
// sent to its last row and the test waits for the wrap, with a limit only
// a hang can reach.
#include "harness/harness.h"

#include <unistd.h>

namespace {

// Sends the song to its last row, as if it had played to there.
void toTheLastRow()
{
    MikMod_Lock();
    module->sngpos = (SWORD)(module->numpos - 1);
    module->patpos = (UWORD)(module->numrow > 0 ? module->numrow - 1 : 0);
    MikMod_Unlock();
}

// Where the song stands and its tempo, read under the library's lock: the
// player's tick writes them on the media layer's audio thread.
struct Playing {
    int position;
    int row;
    int tempo;
};

Playing playing()
{
    MikMod_Lock();
    Playing now = {module->sngpos, module->patpos, module->bpm};
    MikMod_Unlock();
    return now;
}

// Waits until the song has wrapped and played a few rows from its start,
// so that its first row has set what it sets. False on a hang.
bool playedPastTheWrap()
{
    for (int wait = 0; wait < 3000; wait++) {
        Playing now = playing();
        if (now.position == 0 && now.row >= 2)
            return true;
        usleep(10000);
    }
    return false;
}

}  // namespace

TEST(MusicTempo, IsKeptAcrossTheSongsWrapWhileThePauseIsUp)
{
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(module->reppos, 0) << "the song restarts from its first position";
    struct Case {
        const char* what;
        int timeLeft;
        int tempo;
    };
    const Case cases[] = {
        {"in the last eleven seconds", 5000, (int)(g_normTempo * 1.5)},
        {"with time to spare", 40000, g_normTempo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startPlayAt(1);
        g_startTime = fakeClockNow() - (Uint32)(g_time - c.timeLeft);
        updateTime();
        ASSERT_EQ(playing().tempo, c.tempo);
        int seen = -1;
        bool wrapped = false;
        onLook([&] {
            toTheLastRow();
            wrapped = playedPastTheWrap();
            seen = playing().tempo;
        });
        pushLook();
        pushButton(buttonStart, true);
        pauseGame();
        onLook(nullptr);
        ASSERT_TRUE(wrapped) << "the song did not wrap";
        EXPECT_EQ(seen, c.tempo) << "the tempo after the wrap, the pause still up";
    }
}
