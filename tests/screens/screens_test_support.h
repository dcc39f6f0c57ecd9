// A disc made in the test (page texts, solid-glyph fonts, no images), graphics mode,
// and keys that are handed out one at a time as the screen waits for them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/driver.h"
#include "platform/headless/headless_machine.h"
#include "order/order.h"
#include "screens/screen_state.h"
#include "base/app_globals.h"
#include "support/key_feeder.h"
#include "support/screen_states.h"
#include "support/temp_dir.h"
#include "support/drawing_test.h"
#include "text/help_text.h"
#include "ui/key_bar.h"

inline std::string screen_pages() {
  std::string s;
  auto page = [&](const char* id, const char* title, std::initializer_list<const char*> body) {
    s += std::string(id) + "\n" + title + "\n";
    for (const char* line : body) s += std::string(line) + "\n";
    s += "$$$$\n";
  };
  page("0100", "Shelfdex", {});
  page("1000", "Main Menu", {"Choose with a function key."});
  page("1001", "Empty Order", {"There are no books on the order."});
  page("1002", "Exit", {"Leave with books on the order?"});
  page("1003", "Welcome", {"Welcome."});
  page("9000", "Help", {"Menu help, page one."});
  page("9001", "Help", {"Menu help, page two.", "Second line."});
  page("8000", "Information", {"About us."});
  page("8001", "Information", {"More.", "More.", "More."});
  return s;
}

class ScreenTest : public testsupport::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    load_help(screen_pages());
    ui_build_yes_no_bar();
    order = Order{};
    main_menu_first_time = 0;
    ScreenState = testsupport::kNoScreenChosen;
  }

  // Runs the screen with the keys; false when it wanted more keys than given.
  bool run(void (*screen)(), const std::vector<int>& keys) { return testsupport::run_with_keys(*feeder, keys, screen); }
  void add_order_line(BookNo book, uint16_t quantity) {
    order.lines[order.order_line_count++] = OrderLine{book, quantity, 0, 0};
  }
};
