// desktop.h -- the desktop target: the game in a window on a desktop
// computer. This folder provides, for target.h:
//   waits.cpp        waits that sleep all but the last 2 ms of a frame, and
//                    resting screens that nap until an event comes;
//   beats.cpp        the music's and the signals' beats on threads of their
//                    own; the media layer's timers never start;
//   medialibrary.cpp the start through sdl12-compat where it is installed
//                    (classic SDL 1.2 otherwise), its settings, a start
//                    without sound, the sound server's queue;
//   window.cpp       the window's whole-number scale and fullscreen, sharp
//                    or filled, and a fullscreen the window manager refused;
//   gamepad.cpp      a pad read as the console's controls;
//   hotplug.cpp      pads plugged in and pulled out while the game runs,
//                    through sdl12-compat;
//   undercompat.cpp  the SDL 2 beneath sdl12-compat, for what SDL 1.2 has
//                    no call for;
//   events.cpp       Escape as SELECT, the volume and mute keys, the
//                    fullscreen keys, the window's uncovering, the pad's
//                    events and its plugging, which device the player
//                    pressed last, and the window's focus lost or
//                    minimised;
//   keynames.cpp     the prompts' words for the keyboard, typed names;
//   volumebar.cpp    the picture shown (showFrame), with the volume bar
//                    over it for a second after a volume or mute key;
//   keymap.cpp       the keys the player gave the buttons, the keys' names;
//   settings.cpp     the settings file, read at start-up and written back
//                    on the way out;
//   options.cpp      --scale, --fullscreen, --window, --fill,
//                    --no-focus-pause and their environment variables, and
//                    the settings' values where neither asked;
//   keptfiles.cpp    kept files in the working folder.
// What the folder's files call of each other is declared here; tests of
// the desktop call it too. The handheld port's build (platform/port/) takes
// beats.cpp, waits.cpp, gamepad.cpp, keptfiles.cpp and undercompat.cpp from
// here as they are.
#pragma once

#include <SDL.h>

#include <string>

// window.cpp

// The largest whole scale of 320x240 that fits a screen of that size with
// room to spare; 1 for a small or unknown screen.
int fittingScale(int screenWidth, int screenHeight);
// Called by the event reads on F11 and Alt+Enter.
void toggleFullscreen();
// Called when the window was uncovered or changed its size: the screens
// that drew once show their picture again.
void showScreenAgain();
// Whether the window is in fullscreen now, and whether the player toggled
// it since the window opened (an odd number of times).
bool inFullscreen();
bool fullscreenToggled();

// undercompat.cpp

// A function of the SDL 2 that sdl12-compat loaded; null through classic
// SDL 1.2.
void* sdl2Function(const char* name);
// sdl12-compat's window in that SDL 2; null before the window opens.
void* sdl2Window();
// sdl12-compat fits its 320x240 into its window by any factor that keeps
// the shape; SDL 2 keeps the factor to a whole number, centred, when
// sdl12-compat's renderer is asked, and keeps it through fullscreen and
// back.
void keepWholeFactor();

// volumebar.cpp

// The event that wakes the event reads while the volume bar is up (a
// user event the game's screens never see; the pads' watch has the one
// before, the tests' looks the first).
const Uint8 volumeBarEvent = SDL_USEREVENT + 2;
// Called by the event reads for a volume key or the mute key going down:
// the bar shows the level for the next second of the game's clock.
void noteVolumeKey();

// events.cpp

// True while the keyboard is the device the player pressed last (so at
// start-up); false once a pad's button or stick was, until a key is again
// or the last pad is pulled out.
bool keyboardInUse();

// gamepad.cpp

// How the media layer numbers the buttons of the pad that is open.
enum PadLayout { padConsole, padController, padCommon };
// Called by choosePadLayout for the pad initScreen opened (and by tests);
// without a pad the console's own numbers stay.
void usePadLayout(PadLayout chosen);
// Called by the event reads for every event: turns a pad's button, d-pad
// hat or left stick event into the console's button event in place. False
// for a pad event that means nothing (a button of no use, a move that
// changes no direction); other events pass untouched.
bool readPadEvent(SDL_Event& e);
// Puts the d-pad and the stick back at rest, as at start-up (for tests).
void forgetPadState();

// hotplug.cpp

// Called by finishWindow: through sdl12-compat, starts the beat that
// watches for pads plugged in or pulled out.
void watchPads();
// Called by the event reads for every event: true for the beat's word that
// the pads changed, once the first pad plugged in now is open as
// `joystick` (null when there is none); false for any other event.
bool readPadsChange(const SDL_Event& e);

// options.cpp, read by window.cpp

// The scale the player asked for: 0 when none was asked, -1 for one that
// is not a whole number from 1; and the text it was given in, for the
// message when it cannot be used.
int askedScale();
const char* askedScaleText();
// Whether the game starts in fullscreen: --fullscreen, else --window,
// else the settings file's.
bool fullscreenAsked();
// How fullscreen fits the picture, the one place that says so: true for
// a stretch to the screen's height (--fill, COLOURTILT_FULLSCREEN=fill),
// false for the largest whole-number scale, sharp, with black borders.
bool fullscreenFills();
// A COLOURTILT_FULLSCREEN that is neither fill nor sharp, else null.
const char* unknownFullscreenFit();
// False when the player asked for --no-focus-pause (or
// COLOURTILT_FOCUS_PAUSE=off), or the settings file for focus-pause = no.
bool focusPauseAsked();
// Called by the settings file's reading: its scale (0 for "fit"), its
// fullscreen, whether fullscreen fills, and its focus pause, each taken
// only where no option or environment variable asked.
void settleScale(int fromSettings);
void settleFullscreen(bool fromSettings);
void settleFocusPause(bool fromSettings);
void settleFill(bool fromSettings);

// settings.cpp

// The settings file: $XDG_CONFIG_HOME/colourtilt/settings where that is an
// absolute path, else $HOME/.config/colourtilt/settings; empty without a
// home.
std::string settingsPath();
// Called by prepareWindow before the window opens (and by tests): reads
// the file, names each line it cannot read in one line on standard error
// (its default stays), and notes the volume and mute play starts with.
void loadSettings();

// keymap.cpp

// The key of an SDL 1.2 name ("a", "space", "return", "left shift", "[0]"
// ...), SDLK_UNKNOWN for a name the game does not know; and the name of a
// key ("" for one without).
SDLKey keyNamed(const std::string& name);
const char* keyName(SDLKey key);
// The console's button of a settings name ("key-x"), or -1; and the name
// of a button.
int buttonOfSetting(const std::string& setting);
const char* settingOfButton(int button);
// The key that plays a button: the one the player gave it, else the
// game's own.
SDLKey keyForButton(int button);
// The mute and fullscreen keys, which no button may take.
bool keptForWindow(SDLKey key);
// The button the player gave a key, or -1; gives one (tests forget them).
int buttonGivenKey(SDLKey key);
void giveKey(int button, SDLKey key);
void forgetGivenKeys();
// The button a key plays, given the button the game's own keys make of it:
// a key the player gave a button plays that; a button given another key
// is no longer played by its old ones.
int keyboardButton(SDLKey key, int standard);
// The short name a prompt shows for the key of a button the player gave
// one ("Space"), else `standardWords`, the prompt's own word for it.
const char* shownKeyName(int button, const char* standardWords);
