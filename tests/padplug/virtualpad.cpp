// virtualpad.cpp -- see virtualpad.h. SDL 2 is reached through dlopen, so
// that its functions never stand in for SDL 1.2's of the same names.
#include "virtualpad.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <dlfcn.h>

// The library is opened once and its handle kept, so plugging in again reuses it.
static void* sdl2 = nullptr;
static SDL_Joystick* pad = nullptr;
static int padIndex = -1;

// Nothing checks F against the function found, so each call must spell out its exact SDL 2
// signature, and `sdl2` must be open already.
template <typename F>
static F find(const char* name)
{
    return reinterpret_cast<F>(dlsym(sdl2, name));
}

bool plugPad()
{
    if (!sdl2)
        sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!sdl2)
        return false;
    find<int (*)(Uint32)>("SDL_InitSubSystem")(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    SDL_VirtualJoystickDesc desc;
    // Zeroing leaves the optional fields, callbacks included, unset.
    std::memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Buttons 0 to 14, from south to d-pad right.
    desc.nbuttons = 15;
    desc.name = "Colour Tilt test pad";
    padIndex = find<int (*)(const SDL_VirtualJoystickDesc*)>("SDL_JoystickAttachVirtualEx")(&desc);
    if (padIndex < 0)
        return false;
    pad = find<SDL_Joystick* (*)(int)>("SDL_JoystickOpen")(padIndex);
    return pad != nullptr;
}

void setPadButton(int button, bool down)
{
    // SDL 2 applies the new state at its next joystick update, so the game sees it only once
    // events are pumped. The pad must be plugged in.
    find<int (*)(SDL_Joystick*, int, Uint8)>("SDL_JoystickSetVirtualButton")(pad, button,
                                                                              down ? 1 : 0);
}

void unplugPad()
{
    // The open handle is closed before its device is detached, while it still refers to a
    // plugged-in pad.
    find<void (*)(SDL_Joystick*)>("SDL_JoystickClose")(pad);
    find<int (*)(int)>("SDL_JoystickDetachVirtual")(padIndex);
    pad = nullptr;
}
