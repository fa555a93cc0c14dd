// prompts.cpp -- the console's own words for the prompts that name its
// buttons, as the handheld has always drawn them. Called by every target's
// promptWords (target.h).
#include "platform/target.h"

const char* consolePromptWords(Prompt prompt)
{
    switch (prompt) {
    case promptHighScores: return "High Scores: press START";
    case promptContinue: return "Press START to continue";
    case promptContinueNoPlace: return "Press start to continue";
    case promptNameEntry: return "Press START to continue";
    case promptGiveUp: return "Press L+R to quit game";
    case promptTitleKeys: return nullptr;
    }
    return nullptr;
}
