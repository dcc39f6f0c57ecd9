// Every test binary starts with a fresh headless machine installed, so code under test
// that reaches the platform finds one.
#include <gtest/gtest.h>

#include "platform/headless/headless_machine.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  platform::install_headless();
  return RUN_ALL_TESTS();
}
