// palette.h -- the colours every picture of the game shares, so that the
// squares, the wheels, the panel and the screens read as one set.
// Light always falls from the top left.
#pragma once

#include "canvas.h"

namespace pal {

// The six colours of the wheel, colour 0 at the top and clockwise from there:
// red, yellow, green, cyan, blue, violet; each faces its opposite three on.
inline constexpr Rgb wheel[6] = {
    {224, 52, 52}, {248, 204, 40}, {64, 184, 64}, {40, 196, 220}, {52, 88, 224}, {180, 68, 200},
};
// The square every colour turns into during a greyout.
inline constexpr Rgb grey = {150, 150, 150};

inline constexpr Rgb ink = {22, 20, 32};          // outlines and dark lettering
inline constexpr Rgb night = {18, 22, 40};        // the deepest backdrop
inline constexpr Rgb dusk = {34, 42, 74};         // backdrop, one step up
inline constexpr Rgb slate = {60, 70, 112};       // panels and item tiles
inline constexpr Rgb paper = {240, 236, 224};     // light ground under black text
inline constexpr Rgb paperEdge = {200, 192, 172};
inline constexpr Rgb boxGrey = {229, 229, 229};   // the game's shaded-text box
inline constexpr Rgb gold = {252, 204, 64};
inline constexpr Rgb goldDark = {180, 120, 24};
inline constexpr Rgb white = {255, 255, 255};
inline constexpr Rgb snow = {236, 240, 252};      // white lettering's near-white
inline constexpr Rgb alarm = {226, 44, 44};       // the spent-slot cross

}  // namespace pal
