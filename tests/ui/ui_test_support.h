// The drawing fixture with a help text file and whole-screen reads, for toolkit tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "support/drawing_test.h"

class UiTest : public testsupport::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    load_help("1001\nThe order is empty\nNothing to show.\n$$$$\n1002\nLeave?\nSure?\n$$$$\n");
  }

  static std::vector<uint8_t> screen() {
    const uint8_t* p = platform::machine().display().pixels();
    return {p, p + 640 * 480};
  }
  size_t keys_left() const { return feeder->left(); }
};
