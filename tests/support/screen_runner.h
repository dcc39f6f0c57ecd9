// Screens run in the test's own process on a whole disc (the demo disc unless another is
// given): the program's own start-up sets up everything the screens share, keys are
// handed out as the screen waits for them, and the screen can be kept as a snapshot
// before each key. The printer is the headless machine's capture printer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "support/key_feeder.h"
#include "support/screen_states.h"
#include "support/temp_dir.h"

namespace testsupport {

class ScreenRunner {
 public:
  // Installs a fresh headless machine with the disc as its data folder and a fresh
  // current directory (CUSTOMER.DAT is made there), runs the program's start-up and
  // shows the screen colours. The first main menu counts as shown.
  explicit ScreenRunner(const std::filesystem::path& disc);
  ~ScreenRunner();
  ScreenRunner(const ScreenRunner&) = delete;
  ScreenRunner& operator=(const ScreenRunner&) = delete;

  platform::HeadlessMachine& machine() { return *machine_; }
  KeyFeeder& keys() { return *keys_; }
  const TempDir& folder() const { return folder_; }
  // The current directory of the run.
  std::filesystem::path current_dir() const { return folder_ / "run"; }

  // Runs the screen with the keys; false when it wanted more keys than given or left
  // some unused. ScreenState holds where it leads.
  bool run(void (*screen)(), const std::vector<int>& keys);
  // Runs the state machine from the current ScreenState, one screen after another, until
  // the keys run out; returns the number of screens run.
  int run_states(const std::vector<int>& keys);

  // From now on, the screen as the program waits for key n is kept as step_N.png.
  void snapshot_before_each_key();
  std::filesystem::path step_png(size_t n) const;
  // The screen now, as an indexed PNG.
  void snapshot(const std::filesystem::path& png) const;
  static uint8_t pixel(int x, int y);

  // The bytes sent to the printer so far, as sent.
  std::string printed() const;

 private:
  TempDir folder_;
  platform::HeadlessMachine* machine_;
  std::unique_ptr<ScopedCwd> cwd_;
  std::unique_ptr<KeyFeeder> keys_;
};

}  // namespace testsupport
