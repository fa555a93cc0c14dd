// music.cpp -- the tracker module that plays from start-up to shutdown,
// its volume steps, and the timer that keeps it mixed.
#include "platform/platform.h"

#include <cstdio>

static const char* musicFile = "myold64.mod";

// Without a sound card the library's own choice of output fails; its
// silent driver always works, so the music runs on unheard.
static void startOutput()
{
    md_mode |= DMODE_SOFT_MUSIC;
    if (MikMod_Init("") == 0)
        return;
    std::fprintf(stderr, "Could not initialize sound, reason: %s\n", MikMod_strerror(MikMod_errno));
    md_device = MikMod_DriverFromAlias((CHAR*)"nosound");
    if (MikMod_Init(""))
        std::fprintf(stderr, "colourtilt: no silent music output either: %s\n",
                     MikMod_strerror(MikMod_errno));
}

static void loadModule()
{
    module = Player_Load(musicFile, 64, 0);
    if (!module) {
        std::fprintf(stderr, "colourtilt: cannot load the music \"%s\": %s\n", musicFile,
                     MikMod_strerror(MikMod_errno));
        return;
    }
    module->wrap = 1;
    // Tempos above 255 must not be cut, or the fast tempo would be lost.
    module->flags |= UF_HIGHBPM;
    g_normTempo = module->bpm;
}

static void printLibraryLists()
{
    std::printf("Loaded module successfully?\n");
    CHAR* drivers = MikMod_InfoDriver();
    CHAR* loaders = MikMod_InfoLoader();
    std::printf("Driver\n------\n%s\n\n", drivers ? drivers : "");
    std::printf("Loader\n------\n%s\n\n", loaders ? loaders : "");
    std::fflush(stdout);
    MikMod_free(drivers);
    MikMod_free(loaders);
}

void initSound()
{
    MikMod_RegisterAllDrivers();
    MikMod_RegisterAllLoaders();
    startOutput();
    loadModule();
    printLibraryLists();
    if (module)
        Player_Start(module);
    Player_SetVolume((SWORD)g_volume);
    SDL_AddTimer(50, updateSound, nullptr);
}

// The media layer's audio thread mixes the music under the library's lock,
// taken inside the media layer's own; the library's exit takes the two the
// other way round. So the audio thread ends first, while neither is held:
// a shutdown that met it in the middle of a mix would wait for ever.
// The player stops before the module is freed, so the music timer, which
// only mixes while the player is active, never touches it again.
void closeSound()
{
    SDL_CloseAudio();
    Player_Stop();
    Player_Free(module);
    module = nullptr;
    MikMod_Exit();
}

Uint32 updateSound(Uint32 interval, void*)
{
    if (Player_Active())
        MikMod_Update();
    return interval;
}

void volumeUp()
{
    g_volume += 10;
    if (g_volume > 120)
        g_volume = 120;
    Player_SetVolume((SWORD)g_volume);
}

void volumeDown()
{
    g_volume -= 10;
    if (g_volume < 0)
        g_volume = 0;
    Player_SetVolume((SWORD)g_volume);
}

bool stepVolume(int button)
{
    if (button == buttonVolumeUp)
        volumeUp();
    else if (button == buttonVolumeDown)
        volumeDown();
    else
        return false;
    return true;
}
