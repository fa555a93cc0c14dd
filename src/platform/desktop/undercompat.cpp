// undercompat.cpp -- the SDL 2 beneath sdl12-compat, reached for what SDL
// 1.2 has no call for: the renderer's whole-number factor and the window's
// size and place (window.cpp, the port's screen.cpp), and the count of the
// pads plugged in now (hotplug.cpp). Through classic SDL 1.2 there is no
// SDL 2 and every ask comes back empty.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

#include <dlfcn.h>

void* sdl2Function(const char* name)
{
    if (!onSdl12Compat())
        return nullptr;
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!sdl2)
        return nullptr;
    void* function = dlsym(sdl2, name);
    // sdl12-compat holds the library open for as long as the game runs.
    dlclose(sdl2);
    return function;
}

void* sdl2Window()
{
    auto fromId = (void* (*)(Uint32))sdl2Function("SDL_GetWindowFromID");
    // sdl12-compat's window is its only one; SDL 2 numbers windows from 1.
    for (Uint32 id = 1; fromId && id < 16; id++) {
        if (void* window = fromId(id))
            return window;
    }
    return nullptr;
}

void keepWholeFactor()
{
    auto getRenderer = (void* (*)(void*))sdl2Function("SDL_GetRenderer");
    auto setIntegerScale = (int (*)(void*, int))sdl2Function("SDL_RenderSetIntegerScale");
    void* window = sdl2Window();
    if (!getRenderer || !setIntegerScale || !window)
        return;
    if (void* renderer = getRenderer(window))
        setIntegerScale(renderer, 1);
}
