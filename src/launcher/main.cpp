// The launcher: reads its own options, installs a machine (a window, or headless on
// virtual time) and runs the program, which sees only its own path.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/launcher_logo.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/scripted_run.h"
#include "launcher/launch_folders.h"
#include "launcher/launcher_options.h"
#include "platform/sdl/quit_request.h"
#include "platform/sdl/sdl_machine.h"
#include "shell/app.h"

namespace {

// Installs a headless machine; false (after a message) when the key script is bad.
bool install_headless_run(const launcher::LauncherOptions& o) {
  std::vector<platform::ScriptStep> steps;
  if (!o.keys_file.empty()) {
    std::ifstream in(o.keys_file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "shelfdex: cannot read the key script %s\n", o.keys_file.c_str());
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = platform::parse_key_script(text.str());
    if (!parsed.ok()) {
      std::fprintf(stderr, "shelfdex: %s: %s\n", o.keys_file.c_str(), parsed.error.c_str());
      return false;
    }
    steps = std::move(parsed.steps);
  }
  auto& m = platform::install_headless();
  m.virtual_clock().date = o.date ? *o.date : platform::local_today();
  if (o.printer_given) m.set_printer(platform::make_printer(o.printer));
  platform::attach_key_script(m, std::move(steps), o.snapshot_dir);
  // Ended from outside (a signal), the run ends as the program's own exit does, where it
  // next waits for a key: whatever it was doing (a file being saved) is finished first.
  platform::clear_quit_request();
  platform::install_quit_signals();
  platform::HeadlessKeyboard& keys = m.headless_keyboard();
  keys.refill = [script = std::move(keys.refill)] {
    if (platform::quit_requested()) {
      platform::clear_quit_request();
      app_exit_screen();
    }
    if (script) script();
  };
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 0 ? argv[0] : "shelfdex";
  auto parsed = launcher::parse_launcher_options(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (!parsed.ok()) {
    std::fprintf(stderr, "shelfdex: %s\n%s", parsed.error.c_str(), launcher::launcher_usage(program).c_str());
    return platform::kExitUsage;
  }
  if (parsed.options.help) {
    std::fputs(launcher::launcher_usage(program).c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("Velkenbrook Shelfdex, Version %s\n", APP_VERSION);
    return 0;
  }
  // SHELFDEX_DISC_BESIDE_PROGRAM: the installed disc, relative to the installed program.
  launcher::LaunchPlan plan =
      launcher::plan_launch(parsed.options, launcher::look_around(SHELFDEX_DISC_BESIDE_PROGRAM));
  if (std::string error = plan.error; !plan.ok() || !launcher::enter_home(plan, &error)) {
    std::fprintf(stderr, "shelfdex: %s\n", error.c_str());
    return launcher::kExitNoHome;
  }
  const launcher::LauncherOptions& o = plan.options;
  if (o.headless) {
    if (!install_headless_run(o)) return platform::kExitUsage;
  } else {
    // Ended from outside (a signal, the window's close, Alt+F4), the program ends as its
    // own exit does, at its next wait for a key.
    platform::SdlOptions window{o.scale, o.fullscreen, launcher_logo_picture(o.disc_dir), app_exit_screen};
    platform::install(platform::make_sdl_machine(window, platform::make_printer(o.printer)));
  }
  platform::set_data_directory(o.disc_dir);
  // The program sees its own path only, as it was started.
  char* program_argv[] = {argv[0], nullptr};
  app_main(1, program_argv);
}
