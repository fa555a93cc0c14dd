// textdump.cpp -- prints every string the game draws, rendered at both of
// its font sizes in both of its modes, one line per picture: the text's
// width and height, then each pixel as the colour it puts on the screen
// ("-" where the text lets the screen show through). Built twice: on the
// desktop against SDL_ttf, and for the browser against the game's own text
// layer; the web test checks that the two print the same.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

// The game's texts, and every letter and figure its numbers, names and
// scores are made of.
static std::vector<std::string> gameTexts()
{
    std::vector<std::string> texts = {
        "High Scores: press START", "Paused", "Press L+R to quit game", "GO!", "score:", "high:",
        "You scored: 1234", "Press start to continue", "New high score!", "Enter name: ", "_",
        "Press START to continue", "High Scores", "Normal", "Hard", "10:", "L12", "READY",
        "97 seconds on the clock", "Bonuses available for this level:",
        "Time left: 25secs = 2500 points", "Total Score: 123456 points", " ", "JO "};
    for (char c = ' '; c <= '~'; c++)
        texts.push_back(std::string(1, c));
    texts.push_back("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
    return texts;
}

// The colour a pixel of the rendered text puts on a 32-bit screen.
static std::string pixelText(SDL_Surface* s, int x, int y)
{
    Uint8* at = (Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 value = s->format->BytesPerPixel == 1 ? *at : *(Uint32*)at;
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
#ifdef __EMSCRIPTEN__
    bool keyed = false;
#else
    bool keyed = (s->flags & SDL_SRCCOLORKEY) && value == s->format->colorkey;
#endif
    if (keyed || (s->format->Amask && a == 0))
        return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%02x%02x%02x", r, g, b);
    return text;
}

static void dump(const char* mode, int points, const std::string& text, SDL_Surface* s)
{
    std::printf("%s %d [%s]", mode, points, text.c_str());
    if (!s) {
        std::printf(" none\n");
        return;
    }
    std::printf(" %dx%d", s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            std::printf(" %s", pixelText(s, x, y).c_str());
    SDL_UnlockSurface(s);
    std::printf("\n");
    SDL_FreeSurface(s);
}

int main(int argc, char** argv)
{
    const char* fontFile = argc > 1 ? argv[1] : "Vera.ttf";
    SDL_Init(0);
    TTF_Init();
    const SDL_Color black = {0, 0, 0, 0}, white = {255, 255, 255, 0}, grey = {0xE5, 0xE5, 0xE5, 0};
    for (int points : {10, 20}) {
        TTF_Font* font = TTF_OpenFont(fontFile, points);
        if (!font) {
            std::printf("no font %s\n", fontFile);
            return 1;
        }
        for (const std::string& text : gameTexts()) {
            dump("solid-black", points, text, TTF_RenderText_Solid(font, text.c_str(), black));
            dump("solid-white", points, text, TTF_RenderText_Solid(font, text.c_str(), white));
            dump("shaded", points, text, TTF_RenderText_Shaded(font, text.c_str(), black, grey));
        }
        TTF_CloseFont(font);
    }
    std::printf("end of texts\n");
    return 0;
}
