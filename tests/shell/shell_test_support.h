// Helpers for the shell's tests: what a dying child printed, and literal tables made with
// the disc tool.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/headless/headless_machine.h"

namespace shelltest {

// Installs a fresh headless machine whose console text, followed by a line
// "[mode N]" with the video mode at exit, is written to stderr when the process ends,
// where EXPECT_EXIT looks. With list_files, a line "[files: NAME ...]" follows with what
// remove_at_exit holds then. remove_at_exit is deleted at the end (the child's own temp
// folder: a death test's child runs the test body again and makes its own).
platform::HeadlessMachine& machine_reporting_at_exit(const std::filesystem::path& remove_at_exit = {},
                                                     bool list_files = false);

// A regular expression that matches exactly this text.
std::string exactly(std::string_view text);

// Compiles a literal source with the disc tool into path; fails the test on a fault.
void write_literals(const std::filesystem::path& path, const std::string& source);

}  // namespace shelltest
