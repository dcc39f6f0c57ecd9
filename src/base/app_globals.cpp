/*
 * Defines the shared start-up state: logo screen first, font slots empty, calibration zero.
 */
#include "base/app_globals.h"

ScreenId ScreenState = ScreenId::Logo;
FontHandle FontSlots[FONT_SLOT_COUNT] = {};
int16_t TickCalibration = 0;
