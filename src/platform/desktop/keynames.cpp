// keynames.cpp -- the desktop's prompts: while the player uses the
// keyboard, each prompt names the key that stands for the console's
// button (the one the settings file gave it, where it gave one); while a
// pad is in use, the console's own words stand, as the pad's buttons
// carry them. Typed names for the name entry. Called by the
// screens through target.h.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

#include <string>

// The keyboard's words, in the same place and font as the console's,
// naming the keys the player gave the buttons where the settings file
// gave any. Each prompt keeps its own text, so a screen that drew it finds
// the same words in the same place.
static const char* keyboardWords(Prompt prompt)
{
    static std::string words[promptTitleKeys + 1];
    std::string start = shownKeyName(buttonStart, "Enter");
    std::string built;
    switch (prompt) {
    case promptHighScores: built = "High Scores: press " + start; break;
    case promptContinue:
    case promptContinueNoPlace: built = "Press " + start + " to continue"; break;
    case promptNameEntry: built = "Type a name, then " + start; break;
    case promptGiveUp:
        built = std::string("Press ") + shownKeyName(buttonL, "[") + " + " + shownKeyName(buttonR, "]") +
                " to quit game";
        break;
    case promptTitleKeys:
        built = std::string(shownKeyName(buttonX, "x")) + " choose    " + shownKeyName(buttonSelect, "Esc") +
                " quit";
        break;
    }
    if (words[prompt] != built)
        words[prompt] = built;
    return words[prompt].c_str();
}

const char* promptWords(Prompt prompt)
{
    return keyboardInUse() ? keyboardWords(prompt) : consolePromptWords(prompt);
}

// A key the player gave one of the name entry's own buttons (the stick,
// START) plays that button there rather than typing.
char typedNameKey(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN)
        return 0;
    SDLKey key = e.key.keysym.sym;
    switch (buttonGivenKey(key)) {
    case buttonUp:
    case buttonDown:
    case buttonLeft:
    case buttonRight:
    case buttonStart: return 0;
    default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z)
        return (char)('A' + (key - SDLK_a));
    return key == SDLK_BACKSPACE ? '\b' : 0;
}
