// keynames.cpp -- the desktop's prompts: while the player uses the
// keyboard, each prompt names the key that stands for the console's
// button; while a pad is in use, the console's own words stand, as the
// pad's buttons carry them. Typed names for the name entry. Called by the
// screens through target.h.
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

// The keyboard's words, in the same place and font as the console's.
static const char* keyboardWords(Prompt prompt)
{
    switch (prompt) {
    case promptHighScores: return "High Scores: press Enter";
    case promptContinue: return "Press Enter to continue";
    case promptContinueNoPlace: return "Press Enter to continue";
    case promptNameEntry: return "Type a name, then Enter";
    case promptGiveUp: return "Press [ + ] to quit game";
    case promptTitleKeys: return "x choose    Esc quit";
    }
    return nullptr;
}

const char* promptWords(Prompt prompt)
{
    return keyboardInUse() ? keyboardWords(prompt) : consolePromptWords(prompt);
}

char typedNameKey(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN)
        return 0;
    SDLKey key = e.key.keysym.sym;
    if (key >= SDLK_a && key <= SDLK_z)
        return (char)('A' + (key - SDLK_a));
    return key == SDLK_BACKSPACE ? '\b' : 0;
}
