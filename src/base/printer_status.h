// The outcome of a printing operation: what the printing library reports and the
// toolkit's result box shows. The BIOS status byte it is read from stays at the
// platform seam (platform/machine.h).
#pragma once

#include <cstdint>

enum class PrinterStatus : int16_t {
  OK = 0,
  TIMEOUT = 1,
  NOT_SELECTED = 2,  // off line
  IO_ERROR = 3,
  OUT_OF_PAPER = 4,
};
