// The PrinterStatus the print channel makes of a sink's BIOS status byte, for the sink
// tests: 0 printed, 1 time-out, 2 not selected, 3 I/O error, 4 out of paper.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace testsupport {

inline int channel_status(uint8_t s) {
  if (s & platform::kPrinterTimeout) return 1;
  if (s & platform::kPrinterIoError) return 3;
  if (!(s & platform::kPrinterSelected)) return 2;
  if (s & platform::kPrinterOutOfPaper) return 4;
  return 0;
}

// Sends the bytes until one fails; the channel status of that byte, or 0.
inline int send_all(platform::Printer& p, const std::string& bytes) {
  for (char c : bytes)
    if (int s = channel_status(p.send(static_cast<uint8_t>(c)))) return s;
  return 0;
}

}  // namespace testsupport
