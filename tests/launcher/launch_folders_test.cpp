/*
 * Checks where a launch finds its disc and where it keeps its files. Options go through
 * parse_launcher_options, and plan_launch combines them with a LaunchSite that describes the
 * starting folder. The plan either stays in that folder or names a home to move to, and on a move
 * it rewrites relative paths so that they still mean the same place. The last test covers how the
 * user's folder itself is derived.
 */
#include "launcher/launch_folders.h"

#include <gtest/gtest.h>

namespace {

using launcher::LaunchSite;
using launcher::parse_launcher_options;
using launcher::plan_launch;

// A launch stays put when the disc is in the starting folder or --disc names one. It moves when it
// falls back to the installed disc, or when --user-data asks for it.
TEST(LaunchFolders, TheDiscAndTheHomeOfALaunch) {
  // In order: the starting folder, whether the disc is there, the installed disc, and the user's
  // folder.
  const LaunchSite with_disc_here{"/start", true, "/usr/share/shelfdex/disc", "/u/shelfdex"};
  const LaunchSite no_disc_here{"/start", false, "/usr/share/shelfdex/disc", "/u/shelfdex"};
  const LaunchSite nothing_installed{"/start", false, "", "/u/shelfdex"};
  const struct {
    std::vector<std::string> args;
    LaunchSite site;
    // On a move a relative folder is resolved from the start, so ../cd from /start becomes /cd;
    // without a move, cd stays as typed.
    const char* disc;
    const char* home;
  } cases[] = {
      {{}, with_disc_here, "", ""},                                   // the disc here, all here
      {{}, no_disc_here, "/usr/share/shelfdex/disc", "/u/shelfdex"},  // installed disc, user's folder
      {{}, nothing_installed, "", ""},                                // here, to report what is missing
      {{"--disc", "/cd"}, no_disc_here, "/cd", ""},
      {{"--disc", "cd"}, with_disc_here, "cd", ""},
      {{"--user-data"}, with_disc_here, "/start", "/u/shelfdex"},
      {{"--user-data", "--disc", "../cd"}, no_disc_here, "/cd", "/u/shelfdex"},
      {{"--user-data"}, nothing_installed, "/start", "/u/shelfdex"},
  };
  for (const auto& c : cases) {
    auto plan = plan_launch(parse_launcher_options(c.args).options, c.site);
    std::string what = c.args.empty() ? "no options" : c.args[0];
    ASSERT_TRUE(plan.ok()) << what << ": " << plan.error;
    EXPECT_EQ(plan.options.disc_dir, c.disc) << what;
    EXPECT_EQ(plan.home, c.home) << what;
  }
}

TEST(LaunchFolders, PathsKeepTheirMeaningWhenTheLaunchMoves) {
  // No disc here but one installed: every plan made from this site moves to /u/shelfdex.
  const LaunchSite site{"/start", false, "/usr/share/shelfdex/disc", "/u/shelfdex"};
  auto moved = plan_launch(
      parse_launcher_options({"--keys", "k.keys", "--snapshots", "out", "--printer", "file:p/P.TXT"}).options, site);
  EXPECT_EQ(moved.options.keys_file, "/start/k.keys");
  EXPECT_EQ(moved.options.snapshot_dir, "/start/out");
  // The file: prefix is gone before the path is joined to the starting folder.
  EXPECT_EQ(moved.options.printer.target, "/start/p/P.TXT");
  // The default printout goes where the customer's files go.
  EXPECT_EQ(plan_launch(parse_launcher_options({"--headless"}).options, site).options.printer.target, "PRINTER.TXT");
  // Queue names are not paths, so they must not get the starting folder in front.
  for (const char* queue : {"cups:lp", "cups-raw:lp"})
    EXPECT_EQ(plan_launch(parse_launcher_options({"--printer", queue}).options, site).options.printer.target, "lp");
  // Staying here, nothing changes.
  auto stayed = plan_launch(parse_launcher_options({"--disc", "d", "--printer", "file:p"}).options,
                            LaunchSite{"/start", false, "", "/u/shelfdex"});
  EXPECT_EQ(stayed.options.disc_dir, "d");
  EXPECT_EQ(stayed.options.printer.target, "p");
}

TEST(LaunchFolders, WithoutAUserFolderTheLaunchStopsWhenItNeedsOne) {
  const LaunchSite homeless{"/start", false, "/usr/share/shelfdex/disc", ""};
  // Default options fall back to the installed disc, which requires a move and therefore a user
  // folder.
  EXPECT_FALSE(plan_launch({}, homeless).ok());
  EXPECT_FALSE(plan_launch(parse_launcher_options({"--user-data", "--disc", "/cd"}).options, homeless).ok());
  // An explicit disc keeps the launch in place, so the missing user folder does not matter.
  EXPECT_TRUE(plan_launch(parse_launcher_options({"--disc", "/cd"}).options, homeless).ok());
}

// The first argument is the data folder setting, used only when it is an absolute path; otherwise
// .local/share under the second, the home folder, is taken. Either may be null, as for an unset
// environment variable.
TEST(LaunchFolders, TheUsersDataFolder) {
  using launcher::user_data_folder;
  EXPECT_EQ(user_data_folder("/x/data", "/home/a"), "/x/data/shelfdex");
  EXPECT_EQ(user_data_folder(nullptr, "/home/a"), "/home/a/.local/share/shelfdex");
  EXPECT_EQ(user_data_folder("", "/home/a"), "/home/a/.local/share/shelfdex");
  EXPECT_EQ(user_data_folder("relative", "/home/a"), "/home/a/.local/share/shelfdex");  // not a valid setting
  // With neither a setting nor a home there is no folder to offer, which is the homeless site of
  // the test above.
  EXPECT_EQ(user_data_folder(nullptr, nullptr), "");
  EXPECT_EQ(user_data_folder(nullptr, ""), "");
}

}  // namespace
