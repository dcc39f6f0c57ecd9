// The search screen's subject list: its panel, title, prompt, grid and colours, one column
// of names, the letter jump on. The toolkit's tests draw the same list.
#pragma once

#include <cstdint>

#include "ui/pick_list.h"

PickList subject_pick_list(const char* const* names, int16_t count, int16_t rows);
