// The drawing fixture with a help text file written in the test, and pixel reads.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/machine.h"
#include "support/drawing_test.h"

class HelpTest : public testsupport::DrawingTest {
 protected:
  // Colours of a row segment as hex digits.
  static std::string row(int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "0123456789ABCDEF"[px(x + i, y) & 15];
    return s;
  }
  void keys(std::initializer_list<int> codes) {
    for (int k : codes) machine->headless_keyboard().push_key(k);
  }
};
