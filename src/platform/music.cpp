// music.cpp -- the tracker module that plays from start-up to shutdown,
// its volume steps, its tempo, and the beat that keeps it mixed.
#include "platform/files.h"
#include "platform/platform.h"

#include <atomic>
#include <cstdio>

static const char* musicFile = "myold64.mod";

// The library's own choice of output on a desktop is its PulseAudio
// driver, which mixes only 23 ms of music for each 50 ms of the beat: the
// song would run at half its tempo, with gaps. Its SDL driver mixes
// whenever the media layer's audio asks for more, so it plays right on
// every route the media layer has; where that has no sound the library
// chooses, and without a sound card its silent driver, which always works,
// runs the music on unheard.
static bool startOn(const char* alias)
{
    md_device = (UWORD)MikMod_DriverFromAlias((CHAR*)alias);
    return md_device != 0 && MikMod_Init("") == 0;
}

static void startOutput()
{
    prepareSoundOutput();
    md_mode |= DMODE_SOFT_MUSIC;
    if (startOn("sdl"))
        return;
    md_device = 0;
    if (MikMod_Init("") == 0)
        return;
    std::fprintf(stderr, "Could not initialize sound, reason: %s\n", MikMod_strerror(MikMod_errno));
    if (!startOn("nosound"))
        std::fprintf(stderr, "colourtilt: no silent music output either: %s\n",
                     MikMod_strerror(MikMod_errno));
}

static void loadModule()
{
    DataFile file(musicFile);
    module = file.failure == 0 ? Player_Load(file.name.c_str(), 64, 0) : nullptr;
    if (!module) {
        std::fprintf(stderr, "colourtilt: cannot load the music \"%s\": %s\n", musicFile,
                     file.failure != 0 ? failureText(file.failure).c_str() : MikMod_strerror(MikMod_errno));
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

// When the song wraps to its start the library sets the module's own
// tempo again, and so does the song's first row: on the pause screen the
// last seconds' fast music would drop to normal speed. After every tick of
// the player the tempo the game last set is put back. The tick runs inside
// the library's lock, so it may call none of the library's Player_
// functions; the module is freed only after the player is put back. The
// game's tick is in place before the player starts, so the audio thread,
// which mixes from the start on, finds libraryPlayer set: the start takes
// the library's lock after it is written, and every mix takes it too.
static std::atomic<int> keptTempo{0};
static MikMod_player_t libraryPlayer = nullptr;
// An error exit may come before the music has started.
static bool musicStarted = false;
// While muted the music plays at volume 0 and g_volume keeps the level
// that unmuting brings back; a volume step ends the mute. A mute before
// the music starts (the settings file's) holds from its first note.
static bool muted = false;

static void playTickKeepingTempo()
{
    libraryPlayer();
    int tempo = keptTempo.load(std::memory_order_relaxed);
    if (module && tempo > 0 && module->bpm != tempo)
        module->bpm = (UWORD)tempo;
}

void initSound()
{
    MikMod_RegisterAllDrivers();
    MikMod_RegisterAllLoaders();
    startOutput();
    loadModule();
    printLibraryLists();
    libraryPlayer = MikMod_RegisterPlayer(playTickKeepingTempo);
    if (module)
        Player_Start(module);
    Player_SetVolume((SWORD)(muted ? 0 : g_volume));
    musicStarted = true;
    startBeat(50, updateSound);
}

void setMusicTempo(int tempo)
{
    keptTempo.store(tempo, std::memory_order_relaxed);
    Player_SetTempo((UWORD)tempo);
}

// The media layer's audio thread mixes the music under the library's lock,
// taken inside the media layer's own; the library's exit takes the two the
// other way round. So the audio thread ends first, while neither is held:
// a shutdown that met it in the middle of a mix would wait for ever.
// The player stops before the module is freed, so the music beat, which
// only mixes while the player is active, never touches it again.
void stopMusic()
{
    if (!musicStarted)
        return;
    musicStarted = false;
    SDL_CloseAudio();
    Player_Stop();
    if (libraryPlayer)
        MikMod_RegisterPlayer(libraryPlayer);
    libraryPlayer = nullptr;
    keptTempo = 0;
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
    muted = false;
    g_volume += 10;
    if (g_volume > 120)
        g_volume = 120;
    Player_SetVolume((SWORD)g_volume);
}

void volumeDown()
{
    muted = false;
    g_volume -= 10;
    if (g_volume < 0)
        g_volume = 0;
    Player_SetVolume((SWORD)g_volume);
}

void toggleMute()
{
    muted = !muted;
    if (musicStarted)
        Player_SetVolume((SWORD)(muted ? 0 : g_volume));
}

bool musicMuted()
{
    return muted;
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
