/*
 * Runs the program's screens inside the test process: the constructor does the start-up, run and
 * run_states feed keys through one KeyFeeder, and pixels, snapshots or printed bytes show the
 * result. The machine, the current directory and the program's globals belong to the whole
 * process, so runners must not overlap.
 */
#include "support/screen_runner.h"

#include <gtest/gtest.h>

#include "gfx/palette.h"
#include "order/order.h"
#include "platform/machine.h"
#include "platform/snapshot.h"
#include "screens/screen_state.h"
#include "search/criteria.h"
#include "shell/app.h"

namespace testsupport {

namespace fs = std::filesystem;

ScreenRunner::ScreenRunner(const fs::path& disc) : machine_(&platform::install_headless()) {
  fs::create_directories(current_dir());
  cwd_ = std::make_unique<ScopedCwd>(current_dir());
  platform::set_data_directory(disc.string());
  machine_->captured_console().echo = false;
  char program[] = "shelfdex";
  char* argv[] = {program, nullptr};
  app_startup(1, argv);
  gfx_load_dac16(&dac_screen);
  // These globals outlive a runner, so they are reset or a later one would start from what the
  // last screen left.
  order = Order{};
  list_position = 0;
  list_position_valid = 0;
  main_menu_first_time = 0;
  search_clear_criteria(&Criteria);
  ScreenState = testsupport::kNoScreenChosen;
  keys_ = std::make_unique<KeyFeeder>(machine_->headless_keyboard());
}

// The feeder unhooks itself first, while the machine is still there. The members go after this
// body, in reverse order: cwd_ leaves the folder before folder_ deletes it.
ScreenRunner::~ScreenRunner() {
  keys_.reset();
  app_shutdown();
  platform::set_data_directory("");
}

bool ScreenRunner::run(void (*screen)(), const std::vector<int>& keys) { return run_with_keys(*keys_, keys, screen); }

int ScreenRunner::run_states(const std::vector<int>& keys) {
  int screens = 0;
  run_with_keys(*keys_, keys, [&] {
    // Only the exception for a missing key ends this loop, so the screen it interrupts is not
    // counted.
    for (;;) {
      app_run_state();
      ++screens;
    }
  });
  return screens;
}

void ScreenRunner::snapshot_before_each_key() {
  keys_->before_key = [this](size_t n) { snapshot(step_png(n)); };
}

fs::path ScreenRunner::step_png(size_t n) const { return folder_ / ("step_" + std::to_string(n) + ".png"); }

void ScreenRunner::snapshot(const fs::path& png) const {
  std::string error;
  ASSERT_TRUE(platform::write_snapshot_png(machine_->display(), png.string(), &error)) << error;
}

uint8_t ScreenRunner::pixel(int x, int y) { return platform::machine().display().pixel(x, y); }

std::string ScreenRunner::printed() const {
  const auto& bytes = machine_->captured_printer().bytes;
  return {bytes.begin(), bytes.end()};
}

}  // namespace testsupport
