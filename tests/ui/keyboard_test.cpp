#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_machine.h"
#include "platform/key_codes.h"
#include "ui/keyboard.h"

namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  platform::HeadlessMachine& m = platform::install_headless();
  platform::HeadlessKeyboard& kb = m.headless_keyboard();
  void TearDown() override { platform::set_key_wait_idle_task(nullptr); }
};

TEST_F(KeyboardTest, KeysBecomeKeyCodes) {
  kb.push_key(KEY_F1);
  kb.push_key(KEY_SHIFT_TAB);
  kb.push_key(KEY_ALT_U);
  kb.push_text("a\r\x1B");
  kb.queue.push_back(224);  // the second prefix of extended keys
  kb.queue.push_back(0x48);
  const KeyCode expected[] = {1059, 1015, 1022, 97, 13, 27, 1072};
  for (KeyCode e : expected) EXPECT_EQ(ui_get_key(), e);
  EXPECT_EQ(ui_key_waiting(), 0);
}

TEST_F(KeyboardTest, FlushReadsEveryPendingKeyAndNoMore) {
  ui_flush_keyboard();  // nothing waiting: returns at once
  kb.push_text("xy");
  kb.push_key(KEY_F10);
  EXPECT_EQ(ui_key_waiting(), 1);
  ui_flush_keyboard();
  EXPECT_EQ(ui_key_waiting(), 0);
  EXPECT_TRUE(kb.queue.empty());
}

// The idle task runs where a wait for a key would block (here, before the script is asked
// for its next key), never while a key typed ahead is pending, nor inside itself.
TEST_F(KeyboardTest, TheIdleTaskRunsOnlyAtAWaitWithNothingTyped) {
  std::string log;
  kb.refill = [&] {
    log += "typed ";
    kb.push_key(KEY_F2);
  };
  platform::set_key_wait_idle_task([&] { log += "idle "; });
  kb.push_text("ab");
  EXPECT_EQ(ui_get_key(), 'a');
  EXPECT_EQ(ui_get_key(), 'b');
  EXPECT_EQ(log, "");
  EXPECT_EQ(ui_get_key(), KEY_F2);  // its second byte is pending: one wait
  EXPECT_EQ(log, "idle typed ");
  ui_flush_keyboard();  // waits for nothing
  EXPECT_EQ(log, "idle typed ");

  log.clear();
  platform::set_key_wait_idle_task([&] {
    log += "idle ";
    ui_get_key();  // a task that waits for a key itself does not run again there
  });
  EXPECT_EQ(ui_get_key(), KEY_F2);
  EXPECT_EQ(log, "idle typed typed ");

  log.clear();
  platform::set_key_wait_idle_task(nullptr);
  EXPECT_EQ(ui_get_key(), KEY_F2);
  EXPECT_EQ(log, "typed ");
}

// What was drawn is handed to the screen before the idle task works, not after it; a
// key typed meanwhile, or before the wait, is not kept waiting for the task.
TEST_F(KeyboardTest, TheFrameIsHandedOverBeforeTheIdleTask) {
  struct LoggingKeyboard : platform::HeadlessKeyboard {
    std::string log;
    bool key_while_shown = false;
    void hand_over_frame() override {
      log += "frame ";
      if (key_while_shown) push_key('y');
    }
  } keyboard;
  keyboard.refill = [&] {
    keyboard.log += "typed ";
    keyboard.push_key('x');
  };
  platform::set_key_wait_idle_task([&] { keyboard.log += "idle "; });
  EXPECT_EQ(platform::read_key_code(keyboard), 'x');
  EXPECT_EQ(keyboard.log, "frame idle typed ");

  keyboard.log.clear();
  keyboard.key_while_shown = true;
  EXPECT_EQ(platform::read_key_code(keyboard), 'y');
  EXPECT_EQ(keyboard.log, "frame ");

  keyboard.log.clear();
  keyboard.push_key(KEY_F2);
  EXPECT_EQ(platform::read_key_code(keyboard), KEY_F2);
  EXPECT_EQ(keyboard.log, "");
}

TEST_F(KeyboardTest, UpperAndLetter) {
  struct Case {
    KeyCode key, upper;
    int16_t letter;
  };
  const Case cases[] = {{97, 65, 1},   {122, 90, 1},  {65, 65, 1},     {'0', '0', 0},
                        {'{', '{', 0}, {'@', '@', 0}, {1059, 1059, 0}, {0x84, 0x84, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ui_key_upper(c.key), c.upper) << c.key;
    EXPECT_EQ(ui_is_letter(c.key), c.letter) << c.key;
  }
}

TEST_F(KeyboardTest, ShiftStateReadsEveryBitAndWritesOnlyTheLocks) {
  kb.flags = 0b0100'0101;  // right Shift, Ctrl, Caps Lock
  uint8_t flags[SHIFT_FLAG_COUNT];
  ui_read_shift_state(flags);
  const uint8_t expected[] = {1, 0, 1, 0, 0, 0, 1, 0};
  for (int k = 0; k < SHIFT_FLAG_COUNT; ++k) EXPECT_EQ(flags[k], expected[k]) << k;

  const uint8_t wanted[] = {0, 1, 0, 1, 1, 0, 0, 1};  // shift bits here must be ignored
  ui_write_shift_state(wanted);
  EXPECT_EQ(kb.flags, 0b1001'0101);
}

}  // namespace
