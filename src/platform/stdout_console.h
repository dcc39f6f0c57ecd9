// The console of text mode: the terminal the program was started from.
#pragma once

#include <cstdio>

#include "platform/machine.h"

namespace platform {

class StdoutConsole : public Console {
 public:
  void write(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
};

}  // namespace platform
