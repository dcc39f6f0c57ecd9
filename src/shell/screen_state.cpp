#include "shell/app.h"

int16_t ScreenState = 0;
