// Graphics mode, the test fonts, a help text file and pixel reads for toolkit tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/driver.h"
#include "platform/headless/headless_machine.h"
#include "support/key_feeder.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"
#include "text/help_text.h"

class UiTest : public ::testing::Test {
 protected:
  testsupport::TempDir disc;
  platform::HeadlessMachine* machine = nullptr;
  std::unique_ptr<testsupport::KeyFeeder> feeder;

  void SetUp() override {
    machine = &platform::install_headless();
    platform::set_data_directory(disc.path().string());
    gfx_set_mode(0x12, 0, nullptr);
    testsupport::install_test_fonts(disc);
    disc.write("TEXT.TXT", "1001\nThe order is empty\nNothing to show.\n$$$$\n1002\nLeave?\nSure?\n$$$$\n");
    help_load_text("TEXT.TXT");
    feeder = std::make_unique<testsupport::KeyFeeder>(machine->headless_keyboard());
  }
  void TearDown() override {
    feeder.reset();
    platform::set_data_directory("");
  }

  static uint8_t px(int x, int y) { return platform::machine().display().pixel(x, y); }
  static std::vector<uint8_t> screen() {
    const uint8_t* p = platform::machine().display().pixels();
    return {p, p + 640 * 480};
  }
  // Keys handed out one at a time, each only when the program waits for one.
  void keys_on_demand(const std::vector<int>& codes) {
    feeder->clear();
    feeder->add(codes);
  }
  size_t keys_left() const { return feeder->left(); }
};
