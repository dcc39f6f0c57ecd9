// Helpers for the shell's tests: what a dying child printed, and literal tables made with
// the disc tool.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/headless/headless_machine.h"

namespace shelltest {

// What a dying child reports besides its console text.
struct AtExit {
  // Deleted at exit: the child's own temp folder (a death test's child runs the test body
  // again and makes its own).
  std::filesystem::path folder;
  bool list_files = false;  // "\n[files: NAME ...]": what the folder holds at exit
  bool ticks = false;       // "\n[ticks N]": the tick count at exit
};

// Installs a fresh headless machine whose console text, followed by "[mode N]" with the
// video mode at exit and what AtExit asks for, is written to stderr when the process
// ends, where EXPECT_EXIT looks.
platform::HeadlessMachine& machine_reporting_at_exit(const AtExit& report = {});

// A regular expression that matches exactly this text.
std::string exactly(std::string_view text);

// Compiles a literal source with the disc tool into path; fails the test on a fault.
void write_literals(const std::filesystem::path& path, const std::string& source);

}  // namespace shelltest
