// target.h -- what every target folder provides to the shared platform:
// the waits, the beats, how the media layer starts, the picture shown,
// the keys and events a target adds to the console's, the command line,
// and where kept files live (keptFilePath and keepFiles, declared with
// the score file in files.h). The build compiles exactly one folder beside the shared files:
//   console/  the handheld: waits that spin, the media layer's timers, the
//             console's own buttons, no options;
//   desktop/  a window scaled through sdl12-compat, fullscreen, gamepads,
//             the window's options, waits that sleep, beats on threads;
//   web/      the browser: waits that yield to the page, timers run between
//             the game's steps, the library calls the browser's SDL lacks;
//   port/     today's handhelds through PortMaster: the picture at the
//             screen's whole-number scale through sdl12-compat, the pad as
//             SDL 2's game controller, and the desktop's beats, sleeping
//             waits, pad reading and kept files, built from desktop/.
// Included by platform.h; only the platform's own files call what is here
// beyond platform.h's list.
#pragma once

#include "platform/options.h"

#include <SDL.h>

// The waits of the frame loop and of the screens that poll.

// Called by playFrame last: returns once frameLength ms have passed since
// frameStart.
void waitFrameEnd(Uint32 frameStart, Uint32 frameLength);
// Called by a polling screen when no event waits: rests until an event
// waits or atMost ms have passed, or returns at once where resting would
// cost the game its timing.
void restUntilEvent(Uint32 atMost);
// Called by the event reads when no event is waiting: lets a host that
// owns the game's thread (the browser) draw and deliver input.
void idleWithoutEvent();

// The steady beats of the music and of the signals' close.

// Calls tick every interval ms, as a media layer timer does, until tick
// answers 0 or shutDown stops the beats.
using BeatTick = Uint32 (*)(Uint32 interval, void* param);
void startBeat(Uint32 interval, BeatTick tick);
// Called by shutDown first: ends every beat and waits for a tick under way.
void stopBeats();
// What initScreen starts of the media layer (SDL_Init's flags).
Uint32 mediaLayerParts();

// How the media layer starts.

// Called by main before anything else: where the target plays through a
// media library of its own choosing, the game is started again on it.
void chooseMediaLibrary(char** argv);
// Called by initScreen when the media layer would not start: true when it
// started after all, without sound (the music has an output of its own).
bool startWithoutSound();
// Called by initScreen once the joystick is opened: how its buttons are
// numbered.
void choosePadLayout();
// Called by initScreen between the media layer's start and the video mode.
void prepareWindow();
// Called by initScreen: flags added to the 320x240 video mode.
Uint32 windowFlags();
// Called by initScreen once the video mode is set.
void finishWindow();
// Called by every screen and the frame loop once a picture is drawn in
// the screen: shows it (SDL_Flip), with what the target draws over it
// for the player alone (the desktop's volume bar); the screen holds the
// game's own picture again afterwards.
void showFrame();
// Called by the music's start before its output opens.
void prepareSoundOutput();

// Called by shutDown once the media layer is down: the target keeps what
// the player changed in play for the next run (the desktop's settings
// file); nothing where the target keeps no settings.
void keepSettings();

// Where the font comes from, for the message when it cannot be opened.
extern const char* const fontSource;

// Keys and events beyond the console's own.

// Called by the event reads for every key: its button number, or -1;
// `standard` is the button the game's own keys give it (-1 for none).
int targetButtonForKey(SDLKey key, int standard);
// Called by the event reads for every event but the window's close and
// the mouse: true when the game reads it (changed in place, for a pad's
// event that stands for a console button); false for one the target
// handled itself or that means nothing.
bool readTargetEvent(SDL_Event& e);

// The prompts that name the console's buttons.

// Every prompt a screen draws that names a button; promptTitleKeys is the
// title picture's own bottom line of button chips.
enum Prompt {
    promptHighScores,
    promptContinue,
    promptContinueNoPlace,
    promptNameEntry,
    promptGiveUp,
    promptTitleKeys
};
// The console's own words for each prompt (prompts.cpp), which every
// target's promptWords gives where it has no words of its own; null for
// promptTitleKeys, whose words are the picture's.
const char* consolePromptWords(Prompt prompt);
// Called by the screens as they draw a prompt: the words for the device
// the player pressed last; null for promptTitleKeys where the picture's
// own line stands.
const char* promptWords(Prompt prompt);
// Called by the name entry for each press: the letter ('A'-'Z') of a
// typed letter key, '\b' for the key that rubs one out, 0 for any other
// event (a target without a keyboard for names answers 0).
char typedNameKey(const SDL_Event& e);

// Called by the frame's input when no event waits: true when the player
// has looked away from the game (the window lost focus or was minimised)
// and has not come back, so that play pauses as START does.
bool playerLookedAway();

// The command line.

// Called by main first of all, before the media layer starts: what the
// arguments ask (the shared reader of options.h, with the target's own
// options, where the target reads any).
OptionsResult readOptions(int argc, char** argv);
