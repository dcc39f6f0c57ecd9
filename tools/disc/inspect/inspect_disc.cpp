/*
 * Prepares a disc folder for a command and releases it afterwards. inspect_usage comes first and
 * gives an exit code, or -1 to carry on. inspect_use_disc then tests the folder and the needed
 * files before it changes any of the program's shared state, and inspect_release_disc undoes the
 * loading at the end.
 */
#include "inspect_disc.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "search/result_lists.h"
#include "platform/headless/headless_machine.h"
#include "platform/machine.h"
#include "base/data_path.h"
#include "literals/literal_table.h"
#include "settings/disc_settings.h"

namespace fs = std::filesystem;

bool inspect_use_disc(const char* command, const char* dir, std::initializer_list<const char*> needed) {
  if (!fs::is_directory(dir)) {
    std::fprintf(stderr, "shelfdex-disc %s: %s is not a folder\n", command, dir);
    return false;
  }
  bool complete = true;
  // Goes on after a missing file, so that one run names them all.
  for (const char* name : needed) {
    if (!fs::is_regular_file(fs::path(dir) / name)) {
      std::fprintf(stderr, "shelfdex-disc %s: %s has no %s\n", command, dir, name);
      complete = false;
    }
  }
  if (!complete) return false;
  // Set before the literals and settings are read, as app_data_path and the readers depend on it.
  platform::set_data_directory(dir);
  platform::install_headless();
  if (fs::is_regular_file(fs::path(dir) / "LITERALS.LIT"))
    lit_open(app_data_path("LITERALS.LIT"), &Literals, LiteralLoading::IN_MEMORY);
  // The year base of --since and of the years shown; faults (check names them) leave
  // the settings concerned at their defaults.
  settings_read_disc_settings();
  return true;
}

void inspect_release_disc() {
  search_free_lists();
  db_free_index_memory();
  db_close_files();
  lit_close(&Literals);
}

int inspect_usage(int argc, char** argv, const char* usage, bool only_dir) {
  if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::fputs(usage, stdout);
    return 0;
  }
  // A missing DIR is an error for each command; arguments after it are refused only when only_dir
  // is set.
  if (argc < 2 || (only_dir && argc != 2)) {
    std::fputs(usage, stderr);
    return 2;
  }
  return -1;
}
