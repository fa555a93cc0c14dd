// eventprobe.cpp -- the game's reads of the event queue, seen by the
// measuring windows: linked with -Wl,--wrap=SDL_PollEvent,--wrap=SDL_WaitEvent
// so that a window can hold whole passes of a screen's loop.
#include "window.h"

#include <SDL.h>

extern "C" int __real_SDL_PollEvent(SDL_Event* event);
extern "C" int __real_SDL_WaitEvent(SDL_Event* event);

extern "C" int __wrap_SDL_PollEvent(SDL_Event* event)
{
    eventRead();
    return __real_SDL_PollEvent(event);
}

extern "C" int __wrap_SDL_WaitEvent(SDL_Event* event)
{
    eventRead();
    return __real_SDL_WaitEvent(event);
}
