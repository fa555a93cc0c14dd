// web.h -- the browser target: the game compiled to WebAssembly, on the
// page's canvas. This folder provides, for target.h and files.h:
//   webwaits.cpp   waits that give the browser its turn (it draws, delivers
//                  input and runs the beats between the game's steps), rests
//                  that sleep until the page queues an event, the hidden
//                  page's pause, and ticks that stand still while the page
//                  is hidden;
//   webhost.cpp    the page as host: the console's media start and keys
//                  (the page scales the picture and turns pads into keys),
//                  the picture shown as drawn, no options, kept files in
//                  the browser's storage, the music's longer buffers;
//   webscreen.cpp  the screen calls the browser's SDL lacks or gets wrong;
//   webtext.cpp    SDL_ttf's text, drawn with FreeType as on the desktop;
//   ftmodules.h    the FreeType modules the web's FreeType is built with;
//   webrandom.cpp  the C library's generator as glibc has it;
//   page/          the page around the game: index.html, page.js (the
//                  picture's fit, the touch controls and the gamepad, the
//                  first tap's cover, the hidden page, the kept scores),
//                  page.css, and manifest.webmanifest for a home screen;
//   sw.js.in       the service worker that keeps the site for playing
//                  offline, written into the site by cmake/webcache.cmake.
//
// Library calls replaced here at link time, so that every picture, text and
// grid is the desktop's:
//   SDL:      SDL_Flip, SDL_DisplayFormat, SDL_SetColorKey, SDL_UpperBlit,
//             SDL_MapRGB, SDL_Quit, SDL_JoystickOpen, and SDL_UnlockSurface
//             through --wrap (webscreen.cpp); SDL_GetTicks,
//             SDL_Delay, SDL_WaitEvent (webwaits.cpp); SDL_EventState,
//             and SDL_OpenAudio through --wrap (webhost.cpp);
//   SDL_ttf:  TTF_Init, TTF_OpenFont, TTF_CloseFont, TTF_SizeText,
//             TTF_RenderText_Solid, TTF_RenderText_Shaded, TTF_Quit
//             (webtext.cpp);
//   C:        srandom, srand, random, rand (webrandom.cpp).
#pragma once
