// padsteps.h -- a pad's events as the media layer queues them, and a
// table of them read through the game's event reads, each against the
// console button and press state it must give (or none at all).
#pragma once

#include "harness/harness.h"

#include <vector>

inline SDL_Event padButton(int button, bool down)
{
    SDL_Event e = {};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.button = (Uint8)button;
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event padHat(int hat, Uint8 value)
{
    SDL_Event e = {};
    e.type = SDL_JOYHATMOTION;
    e.jhat.hat = (Uint8)hat;
    e.jhat.value = value;
    return e;
}

inline SDL_Event padAxis(int axis, int value)
{
    SDL_Event e = {};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = (Uint8)axis;
    e.jaxis.value = (Sint16)value;
    return e;
}

const int unread = -2;

// One pad event as the media layer queues it, and what the game reads of
// it: the console's button and press state, or `unread` when the read
// passes over it (it uses up no turn).
struct PadStep {
    const char* what;
    SDL_Event event;
    int button;
    int state = 1;
};

inline void readPadSteps(const std::vector<PadStep>& steps)
{
    for (const PadStep& step : steps) {
        SCOPED_TRACE(step.what);
        flushEvents();
        SDL_Event e = step.event;
        SDL_PushEvent(&e);
        if (step.button == unread) {
            EXPECT_EQ(pollEvent(), 0);
            continue;
        }
        ASSERT_EQ(pollEvent(), 1);
        getEvent();
        EXPECT_EQ(joystickInfo[0], step.button);
        EXPECT_EQ(joystickInfo[1], step.state);
    }
}
