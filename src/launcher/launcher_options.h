// The launcher's own options; none of them reaches the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "platform/printer/printer_sinks.h"

namespace launcher {

// Exit code of a launch that cannot make or enter the folder for the customer's files.
constexpr int kExitNoHome = platform::kExitFatalError;

struct LauncherOptions {
  std::string disc_dir;    // --disc: where the data files are; empty: here
  bool user_data = false;  // --user-data: the customer's files in the user's data folder
  platform::PrinterDest printer{platform::PrinterDest::kFile, platform::kDefaultPrinterFile};
  bool printer_given = false;  // a headless run captures the printout unless asked
  int scale = 0;               // --scale: 0 = what fits
  bool fullscreen = false;
  bool headless = false;  // --headless, or implied by --keys
  std::string keys_file;
  std::string snapshot_dir;
  std::optional<platform::Date> date;  // --date: the headless clock's date
  bool help = false;
  bool version = false;
};

struct LauncherParse {
  LauncherOptions options;
  std::string error;  // empty when the options are good
  bool ok() const { return error.empty(); }
};

// The arguments after the program's name; both "--opt VALUE" and "--opt=VALUE".
LauncherParse parse_launcher_options(const std::vector<std::string>& args);

std::string launcher_usage(const std::string& program);

}  // namespace launcher
