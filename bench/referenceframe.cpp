// referenceframe.cpp -- the play frame as bare library calls; see
// referenceframe.h. Nothing of the game is linked here.
#include "referenceframe.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <initializer_list>

static SDL_Surface *background, *squares, *player, *snowflake, *meter, *items, *cross;
static TTF_Font *small, *large;

// Converts the picture to the screen's pixel format, so that later blits need no format
// conversion; the video mode must therefore be set first.
static SDL_Surface* load(const char* file)
{
    SDL_Surface* loaded = IMG_Load(file);
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    // The key is mapped through the converted format, whose pixel values the blit compares. SDL
    // does the RLE encoding at the first blit, which reference.cpp's uncounted warm-up frame
    // absorbs.
    SDL_SetColorKey(converted, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                    SDL_MapRGB(converted->format, 255, 0, 255));
    return converted;
}

void referenceOpen()
{
    background = load("graphics/background.png");
    squares = load("graphics/squares.png");
    player = load("graphics/player.png");
    snowflake = load("graphics/snowflake.png");
    meter = load("graphics/meter.png");
    items = load("graphics/items.png");
    cross = load("graphics/cross.png");
    small = TTF_OpenFont("Vera.ttf", 10);
    large = TTF_OpenFont("Vera.ttf", 20);
}

void referenceClose()
{
    for (SDL_Surface* picture : {background, squares, player, snowflake, meter, items, cross})
        SDL_FreeSurface(picture);
    TTF_CloseFont(small);
    TTF_CloseFont(large);
}

// SDL clips the copy to the screen and writes the clipped rectangle back into place, hence a local
// one; its width and height are not read.
static void copy(SDL_Surface* from, int sx, int sy, int w, int h, int x, int y)
{
    SDL_Rect source = {(Sint16)sx, (Sint16)sy, (Uint16)w, (Uint16)h};
    SDL_Rect place = {(Sint16)x, (Sint16)y, 0, 0};
    SDL_UpperBlit(from, &source, SDL_GetVideoSurface(), &place);
}

// Takes ownership of rendered and frees it after the blit, so callers can pass a fresh rendering
// straight in.
static void text(SDL_Surface* rendered, int x, int y)
{
    SDL_Rect place = {(Sint16)x, (Sint16)y, 0, 0};
    SDL_UpperBlit(rendered, nullptr, SDL_GetVideoSurface(), &place);
    SDL_FreeSurface(rendered);
}

void referenceFrame()
{
    const SDL_Color black = {0, 0, 0, 0};
    const SDL_Color grey = {0xE5, 0xE5, 0xE5, 0};
    // An i or j of 2 lands at 0 and 16 at 224, so 15 x 15 squares cover this area exactly. Square
    // (2, 2) has colour 48 mod 6 = 0; the next, 49 mod 6 = 1, is cut from x 16.
    copy(background, 0, 0, 240, 240, 0, 0);
    // Of the 19 x 19 squares around (31, 31), colour (column + row) mod 6,
    // those that show: not those wholly off the screen or under the panel.
    for (int j = 2; j < 17; j++)
        for (int i = 2; i < 17; i++)
            copy(squares, 16 * ((22 + i + 22 + j) % 6), 0, 16, 16, 16 * i - 32, 16 * j - 32);
    copy(player, 16 * 12, 0, 16, 32, 112, 92);
    // Has to precede the pictures and texts placed on the panel, which it would otherwise paint
    // over.
    copy(background, 240, 0, 80, 240, 240, 0);
    copy(snowflake, 0, 0, 9, 9, 275, 195);
    copy(meter, 0, 0, 3, 1, 244, 155);
    copy(items, 40, 0, 20, 20, 271, 7);
    copy(items, 40, 0, 20, 20, 251, 28);
    copy(items, 20, 0, 20, 20, 291, 28);
    copy(cross, 0, 0, 27, 27, 267, 3);
    copy(cross, 0, 0, 27, 27, 247, 25);
    copy(cross, 0, 0, 27, 27, 287, 25);
    // Shaded text brings its own grey box; the Solid text below lets the panel show between its
    // letters.
    text(TTF_RenderText_Shaded(large, "80", black, grey), 245, 65);
    text(TTF_RenderText_Shaded(large, "L1", black, grey), 280, 65);
    text(TTF_RenderText_Solid(small, "score:", black), 260, 100);
    text(TTF_RenderText_Solid(small, "0", black), 260, 114);
    text(TTF_RenderText_Solid(small, "high:", black), 260, 128);
    text(TTF_RenderText_Solid(small, "0", black), 260, 142);
    SDL_Flip(SDL_GetVideoSurface());
}
