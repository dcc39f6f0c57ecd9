/*
 * Checks how command-line arguments become LauncherOptions: the defaults, the accepted forms, and
 * the message for each kind of mistake. The parser returns a result holding both options and
 * error, and ok() tells whether the options may be used. Some options depend on others: --keys
 * turns headless on, and --date and --snapshots are refused in a run that is not headless.
 */
#include <gtest/gtest.h>

#include "launcher/launcher_options.h"

namespace {

using launcher::LauncherOptions;
using launcher::parse_launcher_options;
using platform::PrinterDest;

TEST(LauncherOptions, NoOptionsRunAWindowPrintingToAFileHere) {
  auto r = parse_launcher_options({});
  ASSERT_TRUE(r.ok());
  const LauncherOptions& o = r.options;
  EXPECT_FALSE(o.headless);
  EXPECT_TRUE(o.disc_dir.empty());
  EXPECT_EQ(o.printer.kind, PrinterDest::kFile);
  EXPECT_EQ(o.printer.target, "PRINTER.TXT");
  // Tells the default target apart from one the user asked for, even if the names are equal.
  EXPECT_FALSE(o.printer_given);
  // Zero can only mean that no scale was given, since --scale 0 is refused.
  EXPECT_EQ(o.scale, 0);
  EXPECT_FALSE(o.date.has_value());
}

TEST(LauncherOptions, GoodOptionsAreTaken) {
  // Mixes both ways of giving a value, as the next argument and after an equals sign. The date is
  // a real leap day: 2000 is divisible by 400.
  auto r = parse_launcher_options({"--disc", "../disc", "--printer=cups:", "--scale", "3", "--fullscreen", "--keys",
                                   "run.keys", "--snapshots=out", "--date", "20000229"});
  ASSERT_TRUE(r.ok()) << r.error;
  const LauncherOptions& o = r.options;
  EXPECT_EQ(o.disc_dir, "../disc");
  EXPECT_EQ(o.printer.kind, PrinterDest::kCups);
  // A bare cups: is accepted without a queue name, whereas a bare file: is refused below.
  EXPECT_EQ(o.printer.target, "");
  EXPECT_TRUE(o.printer_given);
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.headless);  // implied by --keys
  EXPECT_EQ(o.keys_file, "run.keys");
  EXPECT_EQ(o.snapshot_dir, "out");
  ASSERT_TRUE(o.date.has_value());
  EXPECT_EQ(o.date->year, 2000);
  EXPECT_EQ(o.date->month, 2);
  EXPECT_EQ(o.date->day, 29);

  EXPECT_TRUE(parse_launcher_options({"--help"}).options.help);
  EXPECT_TRUE(parse_launcher_options({"--user-data"}).options.user_data);
  EXPECT_FALSE(o.user_data);
  EXPECT_TRUE(parse_launcher_options({"--version"}).options.version);
  // The date is accepted with --headless itself, not just when --keys implies it.
  EXPECT_TRUE(parse_launcher_options({"--headless", "--date=19940622"}).ok());
  auto dev = parse_launcher_options({"--printer", "device:/dev/usb/lp0"});
  EXPECT_EQ(dev.options.printer.kind, PrinterDest::kDevice);
  // Only the prefix up to the colon is cut off; the device path stays whole.
  EXPECT_EQ(dev.options.printer.target, "/dev/usb/lp0");
}

// Values must be right in full: 2x fails despite its leading digit, and 19000229 fails because
// 1900, divisible by 100 but not by 400, had no leap day. A missing value and an empty one, --disc
// and --disc=, get different messages.
TEST(LauncherOptions, MistakesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error_part;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"disc"}, "unknown option disc"},
      {{"--disc"}, "--disc needs a value"},
      {{"--disc="}, "--disc needs a folder"},
      {{"--scale", "0"}, "--scale 0"},
      {{"--scale", "9"}, "--scale 9"},
      {{"--scale", "2x"}, "--scale 2x"},
      {{"--printer", "lpt1"}, "--printer lpt1"},
      {{"--printer", "file:"}, "--printer file:"},
      {{"--keys"}, "--keys needs a value"},
      {{"--headless", "--date", "19940230"}, "--date 19940230"},
      {{"--headless", "--date", "19000229"}, "--date 19000229"},
      {{"--headless", "--date", "1994-06-22"}, "--date 1994-06-22"},
      {{"--date", "19940622"}, "--date is for headless runs"},
      {{"--snapshots", "out"}, "--snapshots is for headless runs"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--user-data=yes"}, "--user-data takes no value"},
  };
  for (const auto& c : cases) {
    auto r = parse_launcher_options(c.args);
    // An accepted option would leave no such text in the error, so this also fails when a mistake
    // goes unnoticed.
    EXPECT_NE(r.error.find(c.error_part), std::string::npos) << c.args[0] << ": \"" << r.error << "\"";
  }
}

}  // namespace
