// frameloop.cpp -- one level played frame by frame, each frame at least
// 30 ms, with the slide of the view after every move.
#include "flow/flow.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "ui/ui.h"

void gameLoop()
{
    FrameEnd end;
    do
        end = playFrame();
    while (end == frameGoesOn);
    if (end == frameWon)
        levelComplete();
    else
        gameOver();
}

FrameEnd playFrame()
{
    Uint32 frameStart = SDL_GetTicks();
    // Keep the player's volume when the song wraps to its start.
    if (module)
        module->initvolume = (UBYTE)g_volume;
    if (g_goWord > 0)
        g_goWord--;
    updateTime();
    updateItems();
    // Decided before this frame's input: a combo now cannot save the game.
    bool lost = g_timeLeft <= 0;
    stepMoveAnimation();
    drawPlayScreen(true);
    showFrame();
    getInput();
    waitFrameEnd(frameStart, 30);
    // Quitting from the pause beats a win, and a win beats a clock run out.
    if (g_finished == stateTitleMenu)
        return frameQuit;
    if (g_levelDone)
        return frameWon;
    if (lost)
        return frameLost;
    return frameGoesOn;
}

// Moves the offset on the slide's axis 4 pixels back toward 0, stepping
// the walking frame; the slide is over the frame after the offset is 0.
static void slide(int& offset, int sign)
{
    if (offset * sign > 0) {
        offset -= 4 * sign;
        g_player.animFrame++;
        if (offset == 0 || g_player.animFrame > 3)
            g_player.animFrame = 0;
    } else {
        g_player.animFrame = 0;
        g_player.moving = dirNone;
    }
}

void stepMoveAnimation()
{
    switch (g_player.moving) {
    case dirLeft: slide(g_offX, -1); break;
    case dirRight: slide(g_offX, 1); break;
    case dirUp: slide(g_offY, -1); break;
    case dirDown: slide(g_offY, 1); break;
    default: break;
    }
}

void getInput()
{
    if (!pollEvent()) {
        // A player who looked away from the window finds the game paused.
        if (playerLookedAway())
            pauseGame();
        return;
    }
    getEvent();
    if (joystickInfo[1] != 1)
        return;
    switch (joystickInfo[0]) {
    case buttonStart: pauseGame(); break;
    case buttonLeft: g_player.facing = dirLeft; break;
    case buttonRight: g_player.facing = dirRight; break;
    case buttonUp: g_player.facing = dirUp; break;
    case buttonDown: g_player.facing = dirDown; break;
    case buttonX: jump(1); break;
    case buttonY:
    case buttonA:
    case buttonB: useItem(joystickInfo[0]); break;
    case buttonVolumeUp: volumeUp(); break;
    case buttonVolumeDown: volumeDown(); break;
    default: break;
    }
}
