// song.cpp -- the music mixed over the whole song, 50 ms at a time, each
// 50 ms in a measuring window of its own (window.h):
//   colourtilt_song
// 50 ms is what MikMod_Update mixes when the output wants that much:
// VC_WriteBytes of md_mixfreq / 20 frames in the library's default format,
// the module playing as the game starts it (wrapping, at the game's volume).
// The song is over when its position goes back (the wrap to its restart
// position) or the player stops. Prints "song_windows N".
#include "benchgame.h"
#include "window.h"

#include "platform/platform.h"

#include <cstdio>
#include <vector>

// Far more than the song: a module that never wraps is a fault.
enum { windowLimit = 20 * 60 * 20 };

int main()
{
    benchStartGame();
    int frameBytes = ((md_mode & DMODE_16BITS) ? 2 : 1) * ((md_mode & DMODE_STEREO) ? 2 : 1);
    ULONG bytes = (ULONG)(md_mixfreq / 20 * frameBytes);
    std::vector<SBYTE> buffer(bytes);
    int windows = 0;
    int lastPosition = module->sngpos;
    while (windows < windowLimit && Player_Active() && module->sngpos >= lastPosition) {
        lastPosition = module->sngpos;
        windowOpen();
        VC_WriteBytes(buffer.data(), bytes);
        windowReport("song");
        windows++;
    }
    bool whole = windows < windowLimit;
    benchStopGame();
    std::printf("song_windows %d\n", windows);
    return whole ? 0 : 1;
}
