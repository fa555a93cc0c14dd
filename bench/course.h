// course.h -- the whole scripted game of the spans bench, fed to the
// game's own screens by spanmeter.cpp; see course.cpp. Played by
// colourtilt_spans (in a temporary working folder) and by
// colourtilt_portgame (in the working folder the port's launcher makes).
#pragma once

// Plays the course from start-up to shutdown on SDL's dummy drivers and the
// fake clock, with score.dat of the working folder written first and once
// more in the middle (by the other game's save); true when the game ran the
// whole of it. Prints what fell
// short when it did not. started, when given, is called once start-up is
// done, while the screen is open.
bool playCourse(void (*started)() = nullptr);
