// musicrender.cpp -- the game's music as the desktop mixes it, written to
// a wav file by libmikmod's disk writer: the module, its settings and its
// volume as the game starts them (music.cpp), the title menu's tempo. The
// web test compares the browser's sound with it sample for sample.
// Usage: musicrender MODULE OUT.wav SECONDS
#include <mikmod.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: musicrender MODULE OUT.wav SECONDS\n");
        return 2;
    }
    MikMod_RegisterAllDrivers();
    MikMod_RegisterAllLoaders();
    md_mode |= DMODE_SOFT_MUSIC;
    md_device = MikMod_DriverFromAlias((CHAR*)"wav");
    std::string options = std::string("file=") + argv[2];
    if (MikMod_Init(options.c_str()) != 0) {
        std::fprintf(stderr, "musicrender: %s\n", MikMod_strerror(MikMod_errno));
        return 1;
    }
    MODULE* module = Player_Load(argv[1], 64, 0);
    if (!module) {
        std::fprintf(stderr, "musicrender: cannot load %s\n", argv[1]);
        return 1;
    }
    module->wrap = 1;
    module->flags |= UF_HIGHBPM;
    Player_Start(module);
    Player_SetVolume(20);
    // The disk writer mixes 32 KB, 8192 stereo frames, an update.
    long frames = std::atol(argv[3]) * (long)md_mixfreq;
    for (long done = 0; done < frames; done += 8192)
        MikMod_Update();
    Player_Stop();
    Player_Free(module);
    MikMod_Exit();
    return 0;
}
