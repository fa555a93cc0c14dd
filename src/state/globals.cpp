// globals.cpp -- every game-wide variable with its start-up value, in the
// order globals.h declares them.
#include "state/globals.h"

// Storage for the state that the rules and the score code share instead of passing it as
// arguments. The zeros in g_time, g_timeLeft and g_scoreNeeded stand only until setLevelValues
// works them out from g_level.
int g_finished = stateTitleMenu;
int g_difficulty = 0;
int g_level = 1;
int g_score = 0;
int g_time = 0;
int g_levelDone = 0;
int g_goWord = 1;
Player g_player = {0, 0, 0, 0, 0};
int g_offX = 0, g_offY = 0;
Uint32 g_startTime = 0;
int g_timeLeft = 0;
int g_paused = 0;
Uint32 g_pauseTime = 0;
int g_grid[gridSize][gridSize] = {};
// Has to start with each kind exactly once: randomizeItems only swaps entries, so a duplicate here
// would survive every shuffle.
int g_items[colourCount] = {0, 1, 2, 3, 4, 5};
int g_scoreNeeded = 0;
int g_weights[colourCount] = {};
int g_maxPoints = 0;
int g_maxColour = 0;
int g_snowflakeX = 279, g_snowflakeY = 199;
int g_comboNo = 0;
int g_comboTick = 1000;
// Zeroes read as kind itemLongJump in state slotHeld, so all three slots start out holding a long
// jump.
ItemSlot g_item[3] = {};
int g_greyout = 0;
int g_stopClockMaxTime = 0;
int g_gridShift = 0;
int g_gridLastColour = 0;
int g_volume = 20;
int g_normTempo = 0;

MODULE* module = nullptr;
SDL_Surface* screen = nullptr;
TTF_Font* font10 = nullptr;
TTF_Font* font20 = nullptr;
SDL_Surface* itemsBitmap = nullptr;
SDL_Surface* squaresSurface = nullptr;
SDL_Surface* backgroundBitmap = nullptr;
SDL_Surface* playerBitmap = nullptr;
SDL_Surface* snowflakeBitmap = nullptr;
SDL_Surface* crossBitmap = nullptr;
SDL_Surface* gameoverBitmap = nullptr;
SDL_Surface* levelstartBitmap = nullptr;
SDL_Surface* scoresBitmap = nullptr;
SDL_Surface* meterBitmap = nullptr;
SDL_Surface* inuseBitmap = nullptr;
SDL_Surface* comboBitmap = nullptr;
SDL_Surface* itemtextBitmap = nullptr;
SDL_Joystick* joystick = nullptr;
SDL_Event event;
int joystickInfo[2] = {0, 0};

int g_highScores[highScorePlaces] = {};
std::string g_highScorers[highScorePlaces];
int g_highLevels[highScorePlaces] = {};
// Three bytes with no terminating null, so commitEntry gives std::string the length 3 explicitly.
char g_nameChars[3] = {' ', ' ', ' '};
