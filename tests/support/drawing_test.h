// What the toolkit's, the help text's and the screens' tests start from: a fresh
// headless machine in graphics mode, a disc folder the test writes (the data folder)
// with the test fonts in the six slots, and keys handed out one at a time, each only when
// the program waits for one (so a flush before the read cannot swallow them).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/driver.h"
#include "platform/headless/headless_machine.h"
#include "support/key_feeder.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"
#include "text/help_text.h"

namespace testsupport {

class DrawingTest : public ::testing::Test {
 protected:
  TempDir disc;
  platform::HeadlessMachine* machine = nullptr;
  std::unique_ptr<KeyFeeder> feeder;

  void SetUp() override {
    machine = &platform::install_headless();
    platform::set_data_directory(disc.path().string());
    int16_t status = 0;
    gfx_set_mode(platform::kGraphicsMode, 0, &status);
    install_test_fonts(disc);
    feeder = std::make_unique<KeyFeeder>(machine->headless_keyboard());
  }
  void TearDown() override {
    feeder.reset();
    platform::set_data_directory("");
  }

  // TEXT.TXT of the disc, loaded as start-up loads it.
  void load_help(const std::string& text) {
    disc.write("TEXT.TXT", text);
    help_load_text("TEXT.TXT");
  }
  void keys_on_demand(const std::vector<int>& codes) {
    feeder->clear();
    feeder->add(codes);
  }
  static uint8_t px(int x, int y) { return platform::machine().display().pixel(x, y); }
};

}  // namespace testsupport
