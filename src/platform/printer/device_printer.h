// A raw line printer device (or anything that behaves like one: a FIFO, a serial
// line). Bytes go out a line at a time (at each LF or form feed, and at the end of the
// report), since a USB printer takes a write per transfer; the byte that ends a line
// answers for the line, and the end of the report for its last piece. The device is
// opened at the first byte, which answers when it is absent. A device that takes
// nothing within the time-out answers time-out instead of freezing the program, and
// the window is kept alive while it waits; one whose driver says ENOSPC (paper out on a
// parallel port) answers out of paper.
#pragma once

#include <string>

#include "platform/machine.h"

namespace platform {

class DevicePrinter : public Printer {
 public:
  DevicePrinter(std::string path, double timeout_seconds);
  ~DevicePrinter() override;
  uint8_t send(uint8_t byte) override;
  uint8_t end_report() override;

 private:
  uint8_t flush();
  uint8_t open_device();
  void close_device();
  std::string path_;
  double timeout_;
  int fd_ = -1;
  std::string line_;
};

}  // namespace platform
