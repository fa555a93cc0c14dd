// webscreen.cpp -- the screen calls the browser's media layer lacks or
// gets wrong, mended so that every picture is the desktop's pixel for
// pixel. Its screen is a 32-bit canvas where the game asks for 16 bits, so
// every colour that reaches the screen is first cut to 16-bit colour and
// widened again as SDL does: a picture's pixels the first time it is drawn
// (and again after its pixels are written), a fill's colour as it is
// mapped. A picture drawn with pixels that are already the screen's
// colours copies them as they are, so the screen holds the desktop's
// picture and the flip only shows it. Its colour keys do nothing, so keyed
// colours are made see-through once, when the picture is loaded.
#include "platform/web/web.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

// The colour as the desktop's 16-bit screen holds it: 5, 6 and 5 bits.
Uint32 cutTo16Bits(Uint8 r, Uint8 g, Uint8 b)
{
    return (Uint32)(r >> 3) << 11 | (Uint32)(g >> 2) << 5 | (Uint32)(b >> 3);
}

}  // namespace

// Cuts every pixel of a picture to 16-bit colour and widens it again as
// SDL reads a 16-bit pixel: the top bits repeated below (5 bits: x << 3 |
// x >> 2), so that what it puts on the screen is the desktop's to the last
// bit. A pixel is read as one 32-bit word, red in its lowest byte: red and
// blue keep their top 5 bits and take their top 3 again below, green keeps
// 6 and takes 2, the alpha stays. A picture once cut is marked so; pixels
// written through a lock are cut as they are unlocked (SDL_UnlockSurface).
EM_JS(void, cutPictureTo16Bits, (SDL_Surface* surface), {
    var picture = SDL.surfaces[surface];
    if (picture.cutTo16Bits || picture.width === 0 || picture.height === 0)
        return;
    var image = picture.ctx.getImageData(0, 0, picture.width, picture.height);
    var pixels = new Uint32Array(image.data.buffer);
    for (var i = 0; i < pixels.length; i++) {
        var p = pixels[i];
        pixels[i] = (p & 0xfff8fcf8) | ((p >>> 5) & 0x070007) | ((p >>> 6) & 0x300);
    }
    picture.ctx.putImageData(image, 0, 0);
    picture.cutTo16Bits = true;
});

// A picture whose written pixels were cut as they went back to its canvas
// is marked cut, unless it is still locked and its canvas is not yet
// written.
EM_JS(void, markCut, (SDL_Surface* surface, bool cut), {
    var picture = SDL.surfaces[surface];
    if (picture)
        picture.cutTo16Bits = cut && !picture.locked;
});

EM_JS(void, showScreen, (), {
    if (Module['onFlip'])
        Module['onFlip']();
});

EM_JS(int, blitThroughCanvas, (SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst,
                               SDL_Rect* dstrect), {
    return SDL.blitSurface(src, srcrect, dst, dstrect, false);
});

extern "C" {

// The screen holds the 16-bit picture already.
int SDL_Flip(SDL_Surface* screen)
{
    if (screen)
        showScreen();
    return 0;
}

// A fill's colour, as the 16-bit screen holds it (every surface of the
// browser's media layer keeps red in its lowest byte, whatever its format).
Uint32 SDL_MapRGB(const SDL_PixelFormat*, Uint8 r, Uint8 g, Uint8 b)
{
    Uint32 red = (r & 0xf8) | r >> 5, green = (g & 0xfc) | g >> 6, blue = (b & 0xf8) | b >> 5;
    return red | green << 8 | blue << 16 | 0xff000000;
}

void __real_SDL_UnlockSurface(SDL_Surface* surface);

// Pixels written through a lock (a text, a colour key's see-through) are
// cut here, in memory, on their way back to the picture's canvas; a
// picture of another depth is cut before it is next drawn.
void __wrap_SDL_UnlockSurface(SDL_Surface* surface)
{
    if (!surface)
        return;
    bool cut = surface->pixels && surface->format->BytesPerPixel == 4;
    for (int y = 0; cut && y < surface->h; y++) {
        Uint32* pixel = (Uint32*)((Uint8*)surface->pixels + y * surface->pitch);
        for (int x = 0; x < surface->w; x++) {
            Uint32 p = pixel[x];
            pixel[x] = (p & 0xfff8fcf8) | ((p >> 5) & 0x070007) | ((p >> 6) & 0x300);
        }
    }
    __real_SDL_UnlockSurface(surface);
    markCut(surface, cut);
}

SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    return SDL_ConvertSurface(surface, SDL_GetVideoSurface()->format, 0);
}

// Every pixel the 16-bit screen could not tell from the key goes
// see-through, as it does on the desktop; the others are made opaque.
int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key)
{
    if (!surface || !(flag & SDL_SRCCOLORKEY))
        return 0;
    Uint8 kr, kg, kb;
    SDL_GetRGB(key, surface->format, &kr, &kg, &kb);
    Uint32 keyed = cutTo16Bits(kr, kg, kb);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; y++) {
        Uint8* pixel = (Uint8*)surface->pixels + y * surface->pitch;
        for (int x = 0; x < surface->w; x++, pixel += 4)
            pixel[3] = cutTo16Bits(pixel[0], pixel[1], pixel[2]) == keyed ? 0 : 255;
    }
    SDL_UnlockSurface(surface);
    return 0;
}

// A blit from or to no picture does nothing, as on the desktop.
int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect)
{
    if (!src || !dst)
        return -1;
    cutPictureTo16Bits(src);
    return blitThroughCanvas(src, srcrect, dst, dstrect);
}

// The media layer goes down only when the game ends: the page then shows
// its thanks for playing. The music has stopped already (libmikmod closes
// the sound as it exits).
void SDL_Quit(void)
{
    EM_ASM({
        if (Module['onGameEnd'])
            Module['onGameEnd']();
    });
}

// The page maps gamepads onto the keyboard's keys, as the desktop maps its
// keys onto the console's buttons, so the media layer opens none itself.
SDL_Joystick* SDL_JoystickOpen(int)
{
    return nullptr;
}

}  // extern "C"
