// globals.h -- the whole state of the game on one page: every game-wide
// variable and media handle, with its unit. Defined, with its start-up
// value, in globals.cpp; read and written directly by the code that needs it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <mikmod.h>

#include <string>

// Direction codes of `facing` and `moving`.
enum { dirNone = -1, dirLeft = 0, dirRight = 1, dirUp = 2, dirDown = 3 };

// Values of g_finished.
enum { stateInGame = 0, stateTitleMenu = 2, stateLeaving = 3 };

// Item kinds, dealt to the colours of every level.
enum {
    itemLongJump = 0,
    itemColourShift = 1,
    itemStopClock = 2,
    itemRandomWalk = 3,
    itemGreyout = 4,
    itemPaint = 5
};

// States of an item slot.
enum { slotHeld = 0, slotInUse = 1, slotSpent = 2 };

// The console's joystick button numbers; the keyboard maps onto them.
enum {
    buttonUp = 0,
    buttonLeft = 2,
    buttonDown = 4,
    buttonRight = 6,
    buttonStart = 8,
    buttonSelect = 9,
    buttonL = 10,
    buttonR = 11,
    buttonA = 12,
    buttonB = 13,
    buttonX = 14,
    buttonY = 15,
    buttonVolumeUp = 16,
    buttonVolumeDown = 17
};

enum { gridSize = 64, colourCount = 6, highScorePlaces = 20 };

// The player: square, facing, walking frame and the move being animated.
struct Player {
    int column;     // 0-63, left to right
    int row;        // 0-63, top to bottom
    int facing;     // direction the next move goes
    int animFrame;  // walking frame 0-3
    int moving;     // direction of the slide under way, dirNone when none
};

// One of the three item slots.
struct ItemSlot {
    int kind;   // item kind 0-5
    int state;  // slotHeld, slotInUse or slotSpent
    int count;  // long jump: jumps left; timed items: 1 once started
};

// Course of the program: stateInGame, stateTitleMenu or stateLeaving.
extern int g_finished;
// 0 Normal, 1 Hard; back to Normal each time the title menu opens.
extern int g_difficulty;
// Number of the current level, 1 for the first.
extern int g_level;
// Score of the current game; raised only by the level-complete bonus.
extern int g_score;
// Time allowed for the current level, ms.
extern int g_time;
// Nonzero once a move has won the current level.
extern int g_levelDone;
// Frames for which "GO!" is still shown in the side panel.
extern int g_goWord;
// The player's record.
extern Player g_player;
// Pixel offset of the playfield view while a move slides.
extern int g_offX, g_offY;
// Tick (ms) the level clock counts from; moved by pauses, holds and combos.
extern Uint32 g_startTime;
// Ms left on the level clock; may dip below 0 in the frame it runs out.
extern int g_timeLeft;
// State of the clock hold: 0 running, 1 hold asked, 2 held, 3 release asked.
extern int g_paused;
// Tick (ms) at which the current clock hold began.
extern Uint32 g_pauseTime;
// Colour 0-5 of every square, indexed by column, then row.
extern int g_grid[gridSize][gridSize];
// Item kind each colour awards this level; always a permutation of 0-5.
extern int g_items[colourCount];
// Weight a colour must pass to win the level.
extern int g_scoreNeeded;
// Weight of each colour, never below 0.
extern int g_weights[colourCount];
// The largest weight, and the lowest colour that holds it.
extern int g_maxPoints;
extern int g_maxColour;
// Screen position (pixels) of the centre of the colour-wheel marker.
extern int g_snowflakeX, g_snowflakeY;
// Moves in a row that landed on the colour of the square left.
extern int g_comboNo;
// Frames for which the combo picture still shows; lowered per drawn player.
extern int g_comboTick;
// The three item slots: 0 on Y, 1 on A, 2 on B.
extern ItemSlot g_item[3];
// Nonzero while a greyout runs.
extern int g_greyout;
// Length (ms) of the clock hold of a running stop clock or greyout.
extern int g_stopClockMaxTime;
// Width (pixels) of the old-colour strip while a colour shift wipes.
extern int g_gridShift;
// The step by which the last colour shift moved every colour.
extern int g_gridLastColour;
// Music volume, 0-120 in steps of 10.
extern int g_volume;
// The module's own tempo as loaded.
extern int g_normTempo;

// The music module; null when it could not be loaded.
extern MODULE* module;
// The display surface, 320x240 at 16 bits.
extern SDL_Surface* screen;
// Vera at 10 and 20 point.
extern TTF_Font* font10;
extern TTF_Font* font20;
// The pictures kept for the whole run.
extern SDL_Surface* itemsBitmap;
extern SDL_Surface* squaresSurface;
extern SDL_Surface* backgroundBitmap;
extern SDL_Surface* playerBitmap;
extern SDL_Surface* snowflakeBitmap;
extern SDL_Surface* crossBitmap;
extern SDL_Surface* gameoverBitmap;
extern SDL_Surface* levelstartBitmap;
extern SDL_Surface* scoresBitmap;
extern SDL_Surface* meterBitmap;
extern SDL_Surface* inuseBitmap;
extern SDL_Surface* comboBitmap;
extern SDL_Surface* itemtextBitmap;
// The console's controls; opened so that button events arrive.
extern SDL_Joystick* joystick;
// The one event buffer every event loop polls or waits into.
extern SDL_Event event;
// The last event translated: button number (or -1), press state (1, 0, -1).
extern int joystickInfo[2];

// High-score tables: places 0-9 Normal, 10-19 Hard, best first.
extern int g_highScores[highScorePlaces];
extern std::string g_highScorers[highScorePlaces];
extern int g_highLevels[highScorePlaces];
// The three letters of the name being entered; kept from game to game.
extern char g_nameChars[3];
