// platform.h -- the platform under the game: everything that talks to the
// media layer, the music library or the operating system. The screen and
// its pictures, the buttons and the event waits, the music, and the ways
// out of the program. Every layer above may call it; it calls nothing
// above itself.
#pragma once

#include "platform/target.h"
#include "state/globals.h"

#include <string>

// display.cpp -- the screen, the pictures kept for the whole run, and the
// helpers every drawing rests on.

// Called first of all by startUp: media layer, video mode, joystick.
void initScreen();
// True when the SDL 1.2 playing is sdl12-compat, not classic SDL 1.2.
bool onSdl12Compat();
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
// The console's button a key plays on this target, or -1.
int buttonForKey(SDLKey key);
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

// music.cpp -- the tracker module, its volume and its beat.

// Called by startUp after initScreen: loads the module and starts it.
void initSound();
// The music's beat calls this every 50 ms to mix the music.
Uint32 updateSound(Uint32 interval, void* param);
// The volume steps, the same on every screen that waits for the player.
void volumeUp();
void volumeDown();
// Called by a target's mute key: silences the music, or brings back the
// volume it had; a volume step also brings it back. musicMuted says which.
void toggleMute();
bool musicMuted();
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
