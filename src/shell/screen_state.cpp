// The state start-up and the screens share; it lives below the screens so that every
// library that draws can reach it.
#include "shell/app.h"

int16_t ScreenState = 0;
FontHandle FontSlots[FONT_SLOT_COUNT] = {};
int16_t TickCalibration = 0;
