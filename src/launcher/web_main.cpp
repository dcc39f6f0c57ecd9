// The launcher of the web edition: the page has put the disc in /disc and the
// customer's folder (kept in the browser) in place; the program starts there on the
// browser's machine and sees only its own path.
#include <unistd.h>

#include <cstdio>

#include "platform/exit_codes.h"
#include "platform/machine.h"
#include "platform/web/web_machine.h"
#include "shell/app.h"

namespace {
constexpr const char* kDiscFolder = "/disc";
constexpr const char* kHomeFolder = "/home/shelfdex";
}  // namespace

int main() {
  if (chdir(kHomeFolder) != 0) {
    std::perror(kHomeFolder);
    return platform::kExitUsage;
  }
  platform::install(platform::make_web_machine());
  platform::set_data_directory(kDiscFolder);
  char program[] = "shelfdex";
  char* program_argv[] = {program, nullptr};
  app_main(1, program_argv);
}
