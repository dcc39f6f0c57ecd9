// A raw line printer device (or anything that behaves like one: a FIFO, a serial
// line). Bytes go out as they are sent; a device that takes no byte within the
// time-out answers time-out instead of freezing the program.
#pragma once

#include <string>

#include "platform/machine.h"

namespace platform {

class DevicePrinter : public Printer {
 public:
  DevicePrinter(std::string path, double timeout_seconds);
  ~DevicePrinter() override;
  uint8_t send(uint8_t byte) override;
  void end_report() override {}

 private:
  uint8_t open_device();
  void close_device();
  std::string path_;
  double timeout_;
  int fd_ = -1;
};

}  // namespace platform
