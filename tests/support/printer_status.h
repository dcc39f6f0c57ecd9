// The PrinterStatus the print channel makes of a sink's BIOS status byte, for the sink
// tests: 0 printed, 1 time-out, 2 not selected, 3 I/O error, 4 out of paper.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless/headless_machine.h"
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

// While it lives, the installed machine counts how often a sink that waits on the
// outside world asks it to keep the window alive; a headless one is installed after.
class KeptAliveCount {
 public:
  KeptAliveCount() {
    auto machine = std::make_unique<Counting>();
    count_ = &machine->count;
    platform::install(std::move(machine));
  }
  ~KeptAliveCount() { platform::install_headless(); }
  KeptAliveCount(const KeptAliveCount&) = delete;
  KeptAliveCount& operator=(const KeptAliveCount&) = delete;
  int count() const { return *count_; }

 private:
  struct Counting : platform::HeadlessMachine {
    int count = 0;
    void keep_alive() override { ++count; }
  };
  int* count_;
};

}  // namespace testsupport
