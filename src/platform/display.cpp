// display.cpp -- the screen, the pictures and fonts kept for the whole run,
// and the three helpers that every drawing of the game rests on.
#include "platform/files.h"
#include "platform/platform.h"

#include <SDL_image.h>

#include <cstdio>

// Asked by a save that waits for the lock: the player closed the window, or
// a signal asked the game to close, and the close waits in the queue for
// the next event read, which leaves. Once the media layer is down (a save
// on the way out) nothing asks.
static bool closeWaiting()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    SDL_PumpEvents();
    SDL_Event close;
    return SDL_PeepEvents(&close, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
}

void initScreen()
{
    if (SDL_Init(mediaLayerParts()) < 0 && !startWithoutSound())
        exitWithError(std::string("cannot start the media layer: ") + SDL_GetError());
    catchTermination();
    answerCloseWhileWaiting(closeWaiting);
    TTF_Init();
    joystick = SDL_JoystickOpen(0);
    choosePadLayout();
    SDL_PollEvent(&event);
    prepareWindow();
    screen = SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF | windowFlags());
    if (!screen)
        exitWithError(std::string("cannot open the 320x240 screen: ") + SDL_GetError());
    finishWindow();
    SDL_WM_SetCaption("Colour Tilt", "Colour Tilt");
    SDL_ShowCursor(0);
    ignoreMouse();
}

bool onSdl12Compat()
{
    // Classic SDL 1.2 stopped at 1.2.15; sdl12-compat counts from 1.2.50.
    const SDL_version* linked = SDL_Linked_Version();
    return linked->major == 1 && linked->minor == 2 && linked->patch >= 50;
}

// The byte of a 24-bit pixel that holds the colour of a mask, as the media
// layer reads a pixel: the first byte the lowest on a little-endian machine.
static int byteOfMask(Uint32 shift)
{
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? (int)shift / 8 : 2 - (int)shift / 8;
}

// A 24-bit picture onto the 16-bit screen's format, as the media layer's
// own conversion makes it (each colour cut to the screen's bits, the same
// kind of surface SDL_DisplayFormat would give), at a few instructions a
// pixel instead of its generic copy's many. Any other picture or screen
// goes through SDL_DisplayFormat.
static SDL_Surface* toScreenFormat(SDL_Surface* picture)
{
    const SDL_PixelFormat* from = picture->format;
    const SDL_PixelFormat* to = screen->format;
    if (from->BytesPerPixel != 3 || to->BytesPerPixel != 2 || from->Rloss || from->Gloss ||
        from->Bloss || from->Rshift % 8 || from->Gshift % 8 || from->Bshift % 8 ||
        (picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK)))
        return SDL_DisplayFormat(picture);
    Uint32 kind = (screen->flags & SDL_HWSURFACE) && SDL_GetVideoInfo()->blit_hw ? SDL_HWSURFACE
                                                                                  : SDL_SWSURFACE;
    SDL_Surface* converted = SDL_CreateRGBSurface(kind, picture->w, picture->h, to->BitsPerPixel,
                                                  to->Rmask, to->Gmask, to->Bmask, to->Amask);
    if (!converted)
        return nullptr;
    Uint16 red[256], green[256], blue[256];
    for (Uint32 c = 0; c < 256; c++) {
        red[c] = (Uint16)((c >> to->Rloss) << to->Rshift);
        green[c] = (Uint16)((c >> to->Gloss) << to->Gshift);
        blue[c] = (Uint16)((c >> to->Bloss) << to->Bshift);
    }
    int r = byteOfMask(from->Rshift), g = byteOfMask(from->Gshift), b = byteOfMask(from->Bshift);
    SDL_LockSurface(picture);
    SDL_LockSurface(converted);
    for (int y = 0; y < picture->h; y++) {
        const Uint8* in = (const Uint8*)picture->pixels + y * picture->pitch;
        Uint16* out = (Uint16*)((Uint8*)converted->pixels + y * converted->pitch);
        for (int x = 0; x < picture->w; x++, in += 3)
            out[x] = (Uint16)(red[in[r]] | green[in[g]] | blue[in[b]]);
    }
    SDL_UnlockSurface(converted);
    SDL_UnlockSurface(picture);
    return converted;
}

// Only a regular file is loaded: anything else in a picture's place is
// named on standard error and is as good as missing.
SDL_Surface* load_image(const char* filename)
{
    DataFile file(filename);
    if (file.failure == notRegularFile)
        std::fprintf(stderr, "colourtilt: cannot load the picture \"%s\": %s\n", filename,
                     failureText(file.failure).c_str());
    if (file.failure != 0)
        return nullptr;
    SDL_Surface* loaded = IMG_Load(file.name.c_str());
    if (!loaded)
        return nullptr;
    SDL_Surface* converted = toScreenFormat(loaded);
    SDL_FreeSurface(loaded);
    if (!converted)
        return nullptr;
    SDL_SetColorKey(converted, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                    SDL_MapRGB(converted->format, 255, 0, 255));
    return converted;
}

// Without Vera no text can be drawn, so the game cannot go on; the
// message says where the target's copy of the font comes from.
TTF_Font* openFont(int points)
{
    DataFile file("Vera.ttf");
    TTF_Font* font = file.failure == 0 ? TTF_OpenFont(file.name.c_str(), points) : nullptr;
    if (!font)
        exitWithError(std::string("cannot open the font \"Vera.ttf\" (Bitstream Vera Sans, ") +
                      fontSource + "): " +
                      (file.failure != 0 ? failureText(file.failure) : TTF_GetError()));
    return font;
}

void openImages()
{
    itemsBitmap = load_image("graphics/items.png");
    squaresSurface = load_image("graphics/squares.png");
    backgroundBitmap = load_image("graphics/background.png");
    playerBitmap = load_image("graphics/player.png");
    snowflakeBitmap = load_image("graphics/snowflake.png");
    crossBitmap = load_image("graphics/cross.png");
    gameoverBitmap = load_image("graphics/gameOver.png");
    levelstartBitmap = load_image("graphics/gameStart.png");
    scoresBitmap = load_image("graphics/scoresScreen.png");
    meterBitmap = load_image("graphics/meter.png");
    inuseBitmap = load_image("graphics/usingItem.png");
    comboBitmap = load_image("graphics/combo.png");
    itemtextBitmap = load_image("graphics/itemText.png");
    font10 = openFont(10);
    font20 = openFont(20);
}

// The pictures kept for the whole run.
static SDL_Surface** keptPictures[] = {
    &itemsBitmap,    &squaresSurface,   &backgroundBitmap, &playerBitmap, &snowflakeBitmap,
    &crossBitmap,    &gameoverBitmap,   &levelstartBitmap, &scoresBitmap, &meterBitmap,
    &inuseBitmap,    &comboBitmap,      &itemtextBitmap};

// What the kept fonts write, by font and mode: font10 solid the HUD, the
// level-complete, pause and game-over screens, the name entry's lines and
// the tables; font20 shaded the clock, level, GO!, READY, the tables' title
// and the name's letters; font20 solid the name entry's underscore.
static const char* smallSolidText =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 +:!=_[],";
static const char* largeShadedText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !ceghiors";
static const char* largeSolidText = "_";

void prepareFirstUses()
{
    for (SDL_Surface** picture : keptPictures)
        apply_surface(0, 0, *picture, screen);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    const SDL_Color black = {0, 0, 0, 0};
    const SDL_Color lightGrey = {0xE5, 0xE5, 0xE5, 0};
    SDL_FreeSurface(TTF_RenderText_Solid(font10, smallSolidText, black));
    SDL_FreeSurface(TTF_RenderText_Shaded(font20, largeShadedText, black, lightGrey));
    SDL_FreeSurface(TTF_RenderText_Solid(font20, largeSolidText, black));
}

void closeImages()
{
    for (SDL_Surface** picture : keptPictures) {
        SDL_FreeSurface(*picture);
        *picture = nullptr;
    }
    if (font10)
        TTF_CloseFont(font10);
    if (font20)
        TTF_CloseFont(font20);
    font10 = font20 = nullptr;
}

void apply_surface(int x, int y, SDL_Surface* source, SDL_Surface* destination)
{
    SDL_Rect place;
    place.x = (Sint16)x;
    place.y = (Sint16)y;
    SDL_UpperBlit(source, nullptr, destination, &place);
}

void drawSprite(SDL_Surface* source, SDL_Surface* destination, int srcX, int srcY, int dstX,
                int dstY, int w, int h)
{
    SDL_Rect from;
    from.x = (Sint16)srcX;
    from.y = (Sint16)srcY;
    from.w = (Uint16)w;
    from.h = (Uint16)h;
    SDL_Rect to;
    to.x = (Sint16)dstX;
    to.y = (Sint16)dstY;
    SDL_UpperBlit(source, &from, destination, &to);
}
