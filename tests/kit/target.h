// target.h -- which target a test program was built for, for the cases
// whose answer differs between the handheld and the desktop (Escape, the
// media layer's timers, the window's options). The build says it: the
// kit's COLOURTILT_DESKTOP, from the target the game library is built for.
// Included by the unit tests and the soak.
#pragma once

constexpr bool desktopTarget = COLOURTILT_DESKTOP != 0;
