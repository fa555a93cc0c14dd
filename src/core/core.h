// core.h -- the core loop and platform: program flow, the screen and its
// pictures, the frame loop, the playfield drawing, the controls, the level
// clock and the music. What the other folders call lives here.
#pragma once

#include "core/globals.h"

// program.cpp -- the course of the program from start-up to leaving.

// Called by main first: media layer, music, pictures, splash.
void startUp();
// Called by main after start-up: title menu and games until the player
// leaves from the menu (g_finished stateLeaving).
void runTitleAndGames();
// Called by runTitleAndGames before the first level of every game.
void startGame();
// Called by main, by leaveProgram and by exitWithError: frees pictures and
// fonts, stops and frees the music, shuts the media layer down.
void shutDown();
// Called by main last: hands the console back to its own menu program.
// Returns only where that program cannot be started.
void handOverToConsole();
// Called when the window is closed on any screen: leaves as the title
// menu's SELECT does, and exits with status 0.
[[noreturn]] void leaveProgram();
// Called when start-up (or a screen's own font) fails beyond repair: one
// line on standard error, the normal shutdown, exit status 1.
[[noreturn]] void exitWithError(const std::string& message);

// display.cpp -- the screen, the pictures kept for the whole run, and the
// helpers every drawing rests on.

// Called first of all by startUp: media layer, video mode, joystick, the
// high-score tables.
void initScreen();
// Called by startUp after the music has started.
void openImages();
// Called by shutDown, before the music and media layer go down.
void closeImages();
// Loads a picture in the screen's format with magenta transparent; the
// caller frees it. Null when the file cannot be loaded.
SDL_Surface* load_image(const char* filename);
// Copies the whole of source with its top-left corner at (x, y).
void apply_surface(int x, int y, SDL_Surface* source, SDL_Surface* destination);
// Copies the w x h rectangle at (srcX, srcY) of source to (dstX, dstY).
void drawSprite(SDL_Surface* source, SDL_Surface* destination, int srcX, int srcY,
                int dstX, int dstY, int w, int h);

// frameloop.cpp -- one level played frame by frame.

// How a frame of play ended.
enum FrameEnd { frameGoesOn, frameQuit, frameWon, frameLost };

// Called by runTitleAndGames after startLevel: plays the level to its end,
// then shows the level-complete or the game-over screen.
void gameLoop();
// Called by gameLoop: one frame of at least 30 ms, and how it ended.
FrameEnd playFrame();
// Called once per frame by playFrame: slides the view 4 pixels on.
void stepMoveAnimation();
// Draws the whole play screen (the score panel only when asked), unflipped.
// Called by playFrame, the level intro and showWalkStep.
void drawPlayScreen(bool withScorePanel);
// Called by the random walk after each step: 20 ms, the step shown as a
// frame of play, and one waiting event taken, of which only the volume
// buttons act.
void showWalkStep();

// playfield.cpp -- the grid, the player, the wheel marker and the meter.

// Called per frame: the grid area's backdrop.
void drawBackground();
// Called per frame with g_offX, g_offY: the 19 x 19 squares around the player.
void drawGrid(int offX, int offY);
// Called by drawGrid only, for squares inside the grid.
void drawSquare(int column, int row, int x, int y);
// Called per frame: the player and the combo banner; lowers g_comboTick.
void drawPlayer();
// Called per frame: the wheel marker and the meter.
void drawSnowflake();
// Called by the level intro and the pause screen: the bonus wheel picture.
void drawColourWheel();

// controls.cpp -- buttons, keys and the input of play.

// Translates the event in `event` into joystickInfo.
void getEvent();
// Called once per frame by playFrame: takes at most one event and acts.
void getInput();
// Called by initScreen once the media layer is up: SIGTERM and SIGINT
// close the window, as the desktop's close button does.
void catchTermination();
// Every event loop takes its events through these two, so that closing the
// window leaves the program from any screen.
int pollEvent();
void waitEvent();
// Blocks until a press (of any button or key) and returns its button
// number, -1 for a key that names no button. Releases are skipped.
int waitForPress();

// clock.cpp -- the level clock, its holds, and the music tempo it sets.

// Called once per frame by playFrame, before the items.
void updateTime();

// music.cpp -- the tracker module, its volume and its timer.

// Called by startUp after initScreen: loads the module and starts it.
void initSound();
// The media layer's timer calls this every 50 ms to mix the music.
Uint32 updateSound(Uint32 interval, void* param);
// The volume steps, the same on every screen that waits for the player.
void volumeUp();
void volumeDown();
// Applies a press of button 16 or 17; true when the button was one of them.
bool stepVolume(int button);
