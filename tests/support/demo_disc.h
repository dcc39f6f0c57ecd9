// Where the tests of the demo disc find it: the disc the build makes (target disc).
#pragma once

#include <filesystem>

namespace demodisc {

inline const std::filesystem::path kDisc = std::filesystem::path(SHELFDEX_BINARY_DIR) / "disc";

inline bool built() { return std::filesystem::exists(kDisc / "BOOK.DAT"); }

}  // namespace demodisc

#define SKIP_WITHOUT_DEMO_DISC() \
  if (!demodisc::built())        \
  GTEST_SKIP() << "the demo disc is not built at " << demodisc::kDisc.string() << " (target disc)"
