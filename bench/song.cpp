// song.cpp -- the music mixed over the whole song, 50 ms at a time, each
// 50 ms in a measuring window of its own (window.h):
//   colourtilt_song
// 50 ms is what MikMod_Update mixes when the output wants that much:
// VC_WriteBytes of md_mixfreq / 20 frames in the library's default format,
// the module playing as the game starts it (wrapping, at the game's volume).
// The song is played twice: at its own tempo, then from its start again at
// half as fast again, as in a level's last eleven seconds. A pass is over
// when the song's position goes back (the wrap to its restart position) or
// the player stops. Prints "song_windows N" and "fast_windows M": the first
// N windows are the song at its tempo, the M after them the fast one.
#include "benchgame.h"
#include "window.h"

#include "platform/platform.h"

#include <cstdio>
#include <vector>

// Far more than the song: a module that never wraps is a fault.
enum { windowLimit = 20 * 60 * 20 };

// One pass over the song from where it stands; the count of its windows,
// or -1 for a song that never wrapped.
static int playSong(std::vector<SBYTE>& buffer)
{
    int windows = 0;
    int lastPosition = module->sngpos;
    while (windows < windowLimit && Player_Active() && module->sngpos >= lastPosition) {
        lastPosition = module->sngpos;
        windowOpen();
        VC_WriteBytes(buffer.data(), (ULONG)buffer.size());
        windowReport("song");
        windows++;
    }
    return windows < windowLimit ? windows : -1;
}

// The fast tempo held through the song's own tempo changes, as the game's
// tick holds the tempo it set (music.cpp).
static MikMod_player_t libraryPlayer = nullptr;
static int fastTempo = 0;

static void playTickAtFastTempo()
{
    libraryPlayer();
    if (module->bpm != fastTempo)
        module->bpm = (UWORD)fastTempo;
}

int main()
{
    benchStartGame();
    int frameBytes = ((md_mode & DMODE_16BITS) ? 2 : 1) * ((md_mode & DMODE_STEREO) ? 2 : 1);
    std::vector<SBYTE> buffer((size_t)(md_mixfreq / 20 * frameBytes));
    int windows = playSong(buffer);
    Player_SetPosition(0);
    fastTempo = (int)(g_normTempo * 1.5);
    libraryPlayer = MikMod_RegisterPlayer(playTickAtFastTempo);
    Player_SetTempo((UWORD)fastTempo);
    int fastWindows = playSong(buffer);
    MikMod_RegisterPlayer(libraryPlayer);
    benchStopGame();
    std::printf("song_windows %d\nfast_windows %d\n", windows, fastWindows);
    return windows > 0 && fastWindows > 0 ? 0 : 1;
}
