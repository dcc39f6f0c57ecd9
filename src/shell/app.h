// The program's entry and its screen state machine.
#pragma once

#include <cstdint>

// The number of the screen to run next: 0 logo ... 10 exit.
extern int16_t ScreenState;

// The program's version text; its first four characters are the data version.
inline constexpr const char* APP_VERSION = "1.10 22/06/1994";

// The process entry. Never returns: the process ends with exit code 0 or 1.
[[noreturn]] void app_main(int argc, char** argv);
