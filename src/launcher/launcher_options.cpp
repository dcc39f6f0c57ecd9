/*
 * Turns the argument list into a LauncherOptions value or one error message. The loop splits
 * "--name=value" itself, lets the matching branch fetch and check the value, and stops at the
 * first error. Rules that involve two options are checked after the loop, so the order of the
 * options does not matter.
 */
#include "launcher/launcher_options.h"

#include <charconv>

namespace launcher {

namespace {

// The whole string must be the number: from_chars skips no spaces, and the end test refuses "4x".
// In that case out has already become 4, so callers must go by the result.
bool parse_int(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool parse_date(const std::string& s, platform::Date& out) {
  // Eight digits are made certain first, so the stoi calls below cannot throw.
  if (s.size() != 8 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  int y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(4, 2)), d = std::stoi(s.substr(6, 2));
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The month is tested before it indexes kDays. February has 29 days in the table, so the last
  // test refuses the 29th in common years: 20230229 fails, 20240229 passes.
  if (y < 1900 || y > 2099 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1] || (m == 2 && d == 29 && !leap))
    return false;
  out = {y, m, d};
  return true;
}

}  // namespace

LauncherParse parse_launcher_options(const std::vector<std::string>& args) {
  LauncherParse r;
  LauncherOptions& o = r.options;
  for (size_t i = 0; i < args.size() && r.ok(); ++i) {
    std::string name = args[i], value;
    bool inline_value = false;
    // Only the first equals sign splits, so "--disc=a=b" gives the value "a=b".
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inline_value = true;
    }
    auto flag = [&] {
      if (inline_value) r.error = name + " takes no value";
    };
    // Steps i past a separate value so that the loop does not read it as an option. The next
    // argument is taken as it stands, even when it begins with dashes.
    auto take = [&]() -> bool {
      if (inline_value) return true;
      if (i + 1 >= args.size()) {
        r.error = name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (name == "--help" || name == "-h") {
      flag();
      o.help = true;
    } else if (name == "--version") {
      flag();
      o.version = true;
    } else if (name == "--fullscreen") {
      flag();
      o.fullscreen = true;
    } else if (name == "--user-data") {
      flag();
      o.user_data = true;
    } else if (name == "--headless") {
      flag();
      o.headless = true;
    } else if (name == "--disc") {
      // When take fails it has set its own message, and the && keeps this one from replacing it.
      if (take() && value.empty()) r.error = "--disc needs a folder";
      o.disc_dir = value;
    } else if (name == "--printer") {
      if (take() && !platform::parse_printer_dest(value, o.printer))
        r.error = "--printer " + value + ": use file:PATH, device:PATH, cups:[QUEUE] or cups-raw:[QUEUE]";
      o.printer_given = true;
    } else if (name == "--scale") {
      if (take() && (!parse_int(value, o.scale) || o.scale < 1 || o.scale > 8))
        r.error = "--scale " + value + ": a whole number from 1 to 8";
    } else if (name == "--keys") {
      if (take() && value.empty()) r.error = "--keys needs a file";
      o.keys_file = value;
      o.headless = true;
    } else if (name == "--snapshots") {
      if (take() && value.empty()) r.error = "--snapshots needs a folder";
      o.snapshot_dir = value;
    } else if (name == "--date") {
      platform::Date d{};
      if (take() && !parse_date(value, d)) r.error = "--date " + value + ": a date as YYYYMMDD";
      o.date = d;
    } else {
      // Quotes args[i] rather than name, so the message shows any "=value" part too.
      r.error = "unknown option " + args[i];
    }
  }
  // Has to wait for the end of the loop, since a later --keys still turns headless on.
  if (r.ok() && !o.headless && !o.snapshot_dir.empty())
    r.error = "--snapshots is for headless runs (--headless or --keys)";
  if (r.ok() && !o.headless && o.date) r.error = "--date is for headless runs (--headless or --keys)";
  return r;
}

// Repeats by hand the limits and forms the parser checks, such as scale 1 to 8, so a change there
// needs one here.
std::string launcher_usage(const std::string& program) {
  return "usage: " + program +
         " [--disc DIR] [--user-data] [--printer file:PATH|device:PATH|cups:[QUEUE]|cups-raw:[QUEUE]]\n"
         "       [--scale N] [--fullscreen] [--headless] [--keys FILE] [--snapshots DIR] [--date YYYYMMDD] [--help] [--version]\n"
         "  --disc DIR        read the catalogue disc from DIR (default: the current directory when it\n"
         "                    holds one, else the disc installed with Shelfdex)\n"
         "  --user-data       keep CUSTOMER.DAT and PRINTER.TXT in $XDG_DATA_HOME/shelfdex (also the\n"
         "                    default with the installed disc; else they stay in the current directory)\n"
         "  --printer DEST    where printouts go (default: file:PRINTER.TXT, appended)\n"
         "  --scale N         window scale 1..8 (default: the largest that fits the desktop)\n"
         "  --fullscreen      start in full screen (Alt+Enter toggles)\n"
         "  --headless        run without a window, on virtual time\n"
         "  --keys FILE       type the keys of a key script (implies --headless)\n"
         "  --snapshots DIR   headless: write snapshots, printer.txt and tones.txt to DIR\n"
         "  --date YYYYMMDD   headless: today's date (default: the real one)\n";
}

}  // namespace launcher
