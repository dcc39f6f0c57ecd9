// The toolkit's records, in a header of their own so that the text drawing below the
// toolkit can take a panel without depending on it.
#pragma once

#include <cstdint>

#include "gfx/driver.h"

// A raised panel with an optional title (null or "" for none), title_dy pixels below y1.
struct Panel {
  Rect rect;
  const char* title;
  int16_t title_dy;
};

// One key button; rect is panel-relative in a choice box's bar.
struct Button {
  Rect rect;
  const char* label;    // "F7  Print"; null or "" draws none
  int16_t label_align;  // 0 left, 2 centred
  int16_t key;          // the KeyCode it stands for; 0 when any key dismisses
};

struct KeyBar {
  Button** items;
  uint16_t count;
  int16_t focused;  // index of the button to mark, -1 none
};

constexpr int16_t BUTTON_LEFT = 0;
constexpr int16_t BUTTON_CENTRED = 2;
