/*
 * Chooses the disc folder and the working folder of a launch, keeping the decision apart from its
 * effects. look_around collects the facts about the host in a LaunchSite, plan_launch turns them
 * and the options into a LaunchPlan without touching the file system, and enter_home carries out
 * the move. Relative paths are made absolute in the plan because they would mean something else
 * after the move. Check the plan's ok() before enter_home, which does not look at its error.
 */
#include "launcher/launch_folders.h"

#include <cstdlib>
#include <system_error>

namespace launcher {

namespace fs = std::filesystem;

namespace {

// The catalogue is what makes a folder a disc.
constexpr const char* kDiscMarker = "BOOK.DAT";

// The error_code form makes a missing or unreadable folder count as no disc instead of throwing.
bool is_disc(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / kDiscMarker, ec);
}

// A path given where the launcher was started, for use after it has left.
void anchor(std::string& path, const fs::path& here) {
  // An empty path stays empty, since that means not given. From /a/b, "../disc" becomes /a/disc.
  if (!path.empty() && fs::path(path).is_relative()) path = (here / path).lexically_normal().string();
}

}  // namespace

LaunchPlan plan_launch(LauncherOptions options, const LaunchSite& site) {
  LaunchPlan plan;
  bool installed = false;
  if (options.disc_dir.empty() && !site.here_holds_disc && !site.installed_disc.empty()) {
    options.disc_dir = site.installed_disc;
    installed = true;
  }
  if (options.user_data || installed) {
    if (site.user_folder.empty()) {
      plan.error = "no folder for the customer's files: neither XDG_DATA_HOME nor HOME is set";
    } else {
      plan.home = site.user_folder;
      if (options.disc_dir.empty()) options.disc_dir = site.here.string();  // "here" is left behind
      anchor(options.disc_dir, site.here);
      // The default printout file goes with CUSTOMER.DAT; a file or device named stays.
      // A print queue's name is no path.
      bool names_path = options.printer.kind == platform::PrinterDest::kFile ||
                        options.printer.kind == platform::PrinterDest::kDevice;
      // A printout target that was not given stays relative, so it resolves in the new folder.
      if (options.printer_given && names_path) anchor(options.printer.target, site.here);
      anchor(options.keys_file, site.here);
      anchor(options.snapshot_dir, site.here);
    }
  }
  plan.options = std::move(options);
  return plan;
}

std::string user_data_folder(const char* xdg_data_home, const char* home) {
  // A relative XDG_DATA_HOME is ignored and HOME is tried instead.
  if (xdg_data_home && fs::path(xdg_data_home).is_absolute()) return (fs::path(xdg_data_home) / "shelfdex").string();
  if (home && *home) return (fs::path(home) / ".local" / "share" / "shelfdex").string();
  return {};
}

LaunchSite look_around(const std::string& disc_beside_program) {
  LaunchSite site;
  std::error_code ec;
  site.here = fs::current_path(ec);
  site.here_holds_disc = is_disc(site.here);
  // On Linux this link names the running program. If it cannot be read, installed_disc stays
  // empty.
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path disc = (program.parent_path() / disc_beside_program).lexically_normal();
    if (is_disc(disc)) site.installed_disc = disc.string();
  }
  site.user_folder = user_data_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  return site;
}

bool enter_home(const LaunchPlan& plan, std::string* error) {
  if (plan.home.empty()) return true;
  std::error_code ec;
  fs::create_directories(plan.home, ec);
  // The move is tried only after the folder was made, as a second call would overwrite the first
  // error in ec.
  if (!ec) fs::current_path(plan.home, ec);
  if (ec) *error = "cannot use the folder " + plan.home + " for the customer's files: " + ec.message();
  return !ec;
}

}  // namespace launcher
