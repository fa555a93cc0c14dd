// console.h -- the handheld target: the game as the console runs it, the
// only program on a 320x240 screen. This folder provides, for target.h and
// files.h, in console.cpp:
//   waits that read the tick counter throughout: the console's timer ticks
//   only every 10 ms, so a sleep would lengthen the frames;
//   beats that are the media layer's own timers, which end with it;
//   the one media library and screen the console has, the console's own
//   button numbers and keys, and no options at all;
//   kept files in the working folder.
#pragma once
