// target.h -- which target a test program was built for, for the cases
// whose answer differs between the handheld and the desktop (Escape, the
// media layer's timers, the window's options). The build says it: the
// game library's COLOURTILT_DESKTOP. Included by the unit tests and the
// soak.
#pragma once

constexpr bool desktopTarget = COLOURTILT_DESKTOP != 0;
