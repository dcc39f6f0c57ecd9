// A help text file written in the test, the test fonts, graphics mode and pixel reads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/driver.h"
#include "platform/headless/headless_machine.h"
#include "platform/machine.h"
#include "support/key_feeder.h"
#include "support/temp_dir.h"
#include "support/test_fonts.h"
#include "text/help_text.h"

class HelpTest : public ::testing::Test {
 protected:
  testsupport::TempDir disc;
  platform::HeadlessMachine* machine = nullptr;
  std::unique_ptr<testsupport::KeyFeeder> feeder;

  void SetUp() override {
    machine = &platform::install_headless();
    platform::set_data_directory(disc.path().string());
    int16_t status = 0;
    gfx_set_mode(0x12, 0, &status);
    testsupport::install_test_fonts(disc);
    feeder = std::make_unique<testsupport::KeyFeeder>(machine->headless_keyboard());
  }
  void TearDown() override {
    feeder.reset();
    platform::set_data_directory("");
  }

  void load(const std::string& text) {
    disc.write("TEXT.TXT", text);
    help_load_text("TEXT.TXT");
  }
  static uint8_t px(int x, int y) { return platform::machine().display().pixel(x, y); }
  // Colours of a row segment as hex digits.
  static std::string row(int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "0123456789ABCDEF"[px(x + i, y) & 15];
    return s;
  }
  void keys(std::initializer_list<int> codes) {
    for (int k : codes) machine->headless_keyboard().push_key(k);
  }
  // Keys handed out one at a time, each only when the program waits for one (so a
  // flush before the read cannot swallow them).
  void keys_on_demand(const std::vector<int>& codes) {
    feeder->clear();
    feeder->add(codes);
  }
};
