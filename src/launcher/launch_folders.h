// Where a launch reads its disc and keeps the customer's files.
//
// The disc: --disc when given; else the current folder when it holds a disc; else the
// disc installed with the program (share/shelfdex/disc beside its bin folder), when
// there is one; else the current folder, whose missing files the program reports.
//
// The customer's files (CUSTOMER.DAT and the default printout, which the program keeps
// in its current folder) stay in the current folder, unless --user-data is given or
// the installed disc is used: then they live in the user's own data folder,
// $XDG_DATA_HOME/shelfdex (default ~/.local/share/shelfdex), made when missing, and
// the launcher changes into it before the program starts. The launcher's own paths
// (--disc, --printer file: and device:, --keys, --snapshots) keep meaning what they
// meant where it was started.
#pragma once

#include <filesystem>
#include <string>

#include "launcher/launcher_options.h"

namespace launcher {

// What the launcher finds around it.
struct LaunchSite {
  std::filesystem::path here;  // the current folder, absolute
  bool here_holds_disc = false;
  std::string installed_disc;  // empty when the program has none beside it
  std::string user_folder;     // empty when the user has no home to keep it in
};

struct LaunchPlan {
  LauncherOptions options;  // disc_dir is the disc chosen (empty: here)
  std::string home;         // the folder to change into; empty: stay here
  std::string error;
  bool ok() const { return error.empty(); }
};

LaunchPlan plan_launch(LauncherOptions options, const LaunchSite& site);

// $XDG_DATA_HOME/shelfdex when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/shelfdex; empty when neither is set.
std::string user_data_folder(const char* xdg_data_home, const char* home);

// Looks at the host: the current folder, the folder of the running program (the
// installed disc is disc_beside_program relative to it) and the environment.
LaunchSite look_around(const std::string& disc_beside_program);

// Makes the plan's home folder when missing and changes into it; false with the reason.
bool enter_home(const LaunchPlan& plan, std::string* error);

}  // namespace launcher
