// The one report of a failure the program cannot step around: text mode, a numbered
// message from the literal table, exit code 1.
#pragma once

#include <cstdint>

#include "base/error_numbers.h"

// Switches to text mode, prints "An error has occurred in Shelfdex:", an empty line and
// the error's text, then the detail line when a format is given, and ends the process
// with exit code 1.
[[noreturn]] void app_fatal_error(ErrorNumber error_number, const char* detail_format = nullptr, ...)
    __attribute__((format(printf, 2, 3)));
