// The screen state in tests: a state no screen chooses, set before a screen runs so that
// a test sees whether the screen chose where to go; and states printed by number.
#pragma once

#include <ostream>

#include "base/app_globals.h"

namespace testsupport {
inline constexpr ScreenId kNoScreenChosen = static_cast<ScreenId>(-1);
}  // namespace testsupport

inline void PrintTo(ScreenId state, std::ostream* os) { *os << "state " << static_cast<int>(state); }
