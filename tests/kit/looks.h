// looks.h -- a look at a screen that is only up while the game waits for
// the player: the unit tests look at it, the screenshot tool keeps it as a
// picture. Linked through the kit's ctlooks (tests/kit/CMakeLists.txt),
// which wraps the game's SDL_PollEvent and SDL_WaitEvent.
#pragma once

#include <functional>

// pushLook() queues a look event (a user event, which every screen
// ignores; in play it uses up a frame's turn); when the game takes it from
// the queue, the function given to onLook runs, with the screen showing
// what the player sees. Looks are taken in the order they were pushed.
void onLook(std::function<void()> look);
void pushLook();
// The next `count` event waits fail, as SDL_WaitEvent does on an error:
// they return 0 and leave the event buffer as it was.
void failNextWaits(int count);
