// platform.h -- the platform under the game: everything that talks to the
// media layer, the music library or the operating system. The screen and
// its pictures, the buttons and the event waits, the music, and the ways
// out of the program. Every layer above may call it; it calls nothing
// above itself.
#pragma once

#include "state/globals.h"

#include <string>

// The desktop's choices (a scaled window, fullscreen, gamepads, waits that
// sleep), made by the build; the handheld's build keeps the console's ways.
constexpr bool desktopBuild = COLOURTILT_DESKTOP;

// display.cpp -- the screen, the pictures kept for the whole run, and the
// helpers every drawing rests on.

// Called first of all by startUp: media layer, video mode, joystick.
void initScreen();
// Called by startUp after the music has started.
void openImages();
// Called by startUp after openImages, before the splash covers the screen:
// the work that the first use of a picture or a glyph would cost a screen
// of the game is done here. SDL run-length encodes a colour-keyed picture on
// its first copy to the screen, so each kept picture is copied there once
// and the screen is cleared again; SDL_ttf renders a glyph the first time a
// font draws it in a mode, so the kept fonts render every character the game
// writes with them, in the modes it writes them, into surfaces freed at once.
void prepareFirstUses();
// Called by shutDown, before the music and media layer go down.
void closeImages();
// Loads a picture in the screen's format with magenta transparent; the
// caller frees it. Null when the file cannot be loaded.
SDL_Surface* load_image(const char* filename);
// Opens "Vera.ttf" of the working folder at the given size; the caller
// closes it. Leaves the program with a message naming the font and its
// package when it cannot be opened.
TTF_Font* openFont(int points);
// Copies the whole of source with its top-left corner at (x, y).
void apply_surface(int x, int y, SDL_Surface* source, SDL_Surface* destination);
// Copies the w x h rectangle at (srcX, srcY) of source to (dstX, dstY).
void drawSprite(SDL_Surface* source, SDL_Surface* destination, int srcX, int srcY,
                int dstX, int dstY, int w, int h);

// input.cpp -- buttons, keys and the event waits every screen shares.

// Translates the event in `event` into joystickInfo.
void getEvent();
// Called by initScreen once the media layer is up: SIGTERM, SIGINT,
// SIGQUIT and SIGHUP close the window, as the desktop's close button does;
// SIGPIPE is ignored.
void catchTermination();
// Every event loop takes its events through these two, so that closing the
// window leaves the program from any screen.
int pollEvent();
void waitEvent();
// Blocks until a press (of any button or key) and returns its button
// number, -1 for a key that names no button. Releases are skipped.
int waitForPress();
// Called by initScreen: mouse motion and buttons never reach the queue.
void ignoreMouse();

// gamepad.cpp -- a desktop pad read as the console's controls.

// How the media layer numbers the buttons of the pad that is open.
enum PadLayout { padConsole, padController, padCommon };
// Called by initScreen for the pad it opened (and by tests); without a pad
// the console's own numbers stay.
void usePadLayout(PadLayout chosen);
// Called by the event reads on the desktop for every event: turns a pad's
// button, d-pad hat or left stick event into the console's button event in
// place. False for a pad event that means nothing (a button of no use, a
// move that changes no direction); other events pass untouched.
bool readPadEvent(SDL_Event& e);
// Puts the d-pad and the stick back at rest, as at start-up (for tests).
void forgetPadState();

// timing.cpp -- the waits of the frame loop and the polling screens.

// Called by playFrame last: returns once frameLength ms have passed since
// frameStart. The desktop sleeps all but the last 2 ms; the handheld
// reads the tick counter throughout.
void waitFrameEnd(Uint32 frameStart, Uint32 frameLength);
// Called by a polling screen when no event waits: on the desktop, sleeps
// in naps of 5 ms until an event waits or atMost ms have passed; on the
// handheld returns at once.
void restUntilEvent(Uint32 atMost);

// window.cpp -- the desktop's window.

// Called by main before anything else: where sdl12-compat is installed,
// starts the game again through it (once); otherwise classic SDL plays.
void chooseMediaLibrary(char** argv);
// True when the SDL 1.2 playing is sdl12-compat.
bool onSdl12Compat();
// The largest whole scale of 320x240 that fits a screen of that size with
// room to spare; 1 for a small or unknown screen.
int fittingScale(int screenWidth, int screenHeight);
// Called by initScreen between the media layer's start and the video mode:
// sets sdl12-compat's window scale from the screen and the player's choice.
void prepareWindow();
// Called by initScreen: SDL_FULLSCREEN when the player asked to start so.
Uint32 windowFlags();
// Called by the event reads on F11 and Alt+Enter.
void toggleFullscreen();
// Called when the window was uncovered or changed its size: the screens
// that drew once show their picture again.
void showScreenAgain();

// host.cpp -- what the desktop and the browser do differently; the
// browser's own versions live in platform/web/.

// Called by the event reads when no event is waiting: lets the browser
// draw the picture and deliver input. Nothing on the desktop.
void idleWithoutEvent();
// Called in a loop by playFrame until the frame's end tick: lets the
// browser run until then. Nothing on the desktop, whose wait spins.
void waitInFrameUntil(Uint32 endTick);

// beats.cpp -- the steady beats of the music and of the signals' close.

// Calls tick every interval ms, as a media layer timer does, until tick
// answers 0 or shutDown stops the beats: a thread that sleeps between
// ticks on the desktop, the media layer's timer on the handheld.
using BeatTick = Uint32 (*)(Uint32 interval, void* param);
void startBeat(Uint32 interval, BeatTick tick);
// Called by shutDown first: ends every beat and waits for a tick under way.
void stopBeats();
// What initScreen starts of the media layer: everything on the handheld;
// on the desktop all but the timers, whose thread never rests.
Uint32 mediaLayerParts();

// music.cpp -- the tracker module, its volume and its beat.

// Called by startUp after initScreen: loads the module and starts it.
void initSound();
// The music's beat calls this every 50 ms to mix the music.
Uint32 updateSound(Uint32 interval, void* param);
// The volume steps, the same on every screen that waits for the player.
void volumeUp();
void volumeDown();
// Applies a press of button 16 or 17; true when the button was one of them.
bool stepVolume(int button);
// Called by the level clock every frame of play and by the screens that
// end a level: the music's tempo, kept across the song's wrap to its start.
void setMusicTempo(int tempo);
// Called by shutDown before the media layer goes down: ends the audio
// thread, stops and frees the music, closes the library.
void stopMusic();

// system.cpp -- the ways out of the program.

// Called by main, by leaveProgram and by exitWithError: frees pictures and
// fonts, stops and frees the music, shuts the media layer down, then makes
// the save main named to saveOnLeaving (files.h).
void shutDown();
// Called by main last: hands the console back to its own menu program.
// Returns only where that program cannot be started.
void handOverToConsole();
// Called when the window is closed on any screen: leaves as the title
// menu's SELECT does, and exits with status 0.
[[noreturn]] void leaveProgram();
// Called when start-up (the media layer, the screen, the fonts) or a
// screen's own font fails beyond repair: one line on standard error, the
// normal shutdown, the hand-over to the console's menu, and where that
// cannot start, exit status 1.
[[noreturn]] void exitWithError(const std::string& message);
