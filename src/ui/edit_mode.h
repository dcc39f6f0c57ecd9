// The two modes of the field and comment editors. Ins toggles between them; the
// keyboard's Insert lock carries the field editor's from one field to the next.
#pragma once

#include <cstdint>

enum class EditMode : uint8_t {
  OVERWRITE,  // a typed character replaces the one under the cursor
  INSERT,     // a typed character pushes the rest of the line right
};
