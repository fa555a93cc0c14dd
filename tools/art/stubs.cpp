/*
 * Supplies each help screen as a full-size canvas of bare paper colour.
 */
#include "palette.h"
#include "pictures.h"
Canvas drawHelpControls() { return Canvas(320, 240, pal::paper); }
Canvas drawHelpWheel() { return Canvas(320, 240, pal::paper); }
Canvas drawHelpItems() { return Canvas(320, 240, pal::paper); }
