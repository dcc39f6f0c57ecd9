#include "base/app_globals.h"

int16_t ScreenState = 0;
FontHandle FontSlots[FONT_SLOT_COUNT] = {};
int16_t TickCalibration = 0;
