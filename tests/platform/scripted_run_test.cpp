/*
 * Runs key scripts against an installed headless machine and checks what they leave behind:
 * snapshots, printer bytes and a tone log. The script is attached to the machine's keyboard and
 * moves on only when the program reads from it, so each read_byte call also decides when a
 * snapshot is written, a lock changes or the run ends. The last tests write snapshots from a
 * display of their own and read the PNG back.
 */
#include <gtest/gtest.h>

#include "platform/headless/scripted_run.h"
#include "platform/snapshot.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;

// Installs the machine before attaching the script, since the steps act on that machine;
// platform::machine() in the tests then reaches the same one. A parse error is only an EXPECT
// because gtest's ASSERT macros need a function returning void.
platform::HeadlessMachine& scripted(const std::string& script, const std::string& dir) {
  auto& m = platform::install_headless();
  m.captured_console().echo = false;
  auto p = platform::parse_key_script(script);
  EXPECT_TRUE(p.ok()) << p.error;
  platform::attach_key_script(m, p.steps, dir);
  return m;
}

TEST(ScriptedRun, KeysAreTypedOneAtATimeAsTheProgramWaits) {
  TempDir dir;
  auto& m = scripted("F2 \"ab\" snapshot s1 ENTER", dir.path().string());
  auto& kb = platform::machine().keyboard();
  // Nothing is typed ahead: a flush finds no key, so it loses none.
  EXPECT_FALSE(kb.key_waiting());
  EXPECT_EQ(kb.read_byte(), 0);
  EXPECT_EQ(kb.read_byte(), 60);
  EXPECT_FALSE(kb.key_waiting());
  EXPECT_EQ(kb.read_byte(), 'a');
  // Drawn after the script has begun but before the snapshot is due, so finding this pixel in the
  // file shows that the picture is taken late, not when the script is attached.
  m.display().pixel(3, 4) = 9;
  EXPECT_EQ(kb.read_byte(), 'b');
  EXPECT_FALSE(std::filesystem::exists(dir / "s1.png"));
  EXPECT_EQ(kb.read_byte(), 13);  // the snapshot is written as the program asks for ENTER
  ASSERT_TRUE(std::filesystem::exists(dir / "s1.png"));
  platform::RgbImage img;
  ASSERT_TRUE(platform::read_png_rgb((dir / "s1.png").string(), img));
  auto nine = m.display().shown_rgb(9);
  // Three bytes per pixel, row by row: (4 * 640 + 3) * 3 + 2 = 7691 is the blue byte of pixel 3,
  // 4.
  EXPECT_EQ(img.rgb[(4 * 640 + 3) * 3 + 2], nine[2]);
}

TEST(ScriptedRun, InsTogglesTheInsertLockWhenTyped) {
  TempDir dir;
  scripted("INS INS", "");
  auto& kb = platform::machine().keyboard();
  EXPECT_EQ(kb.shift_flags() & platform::kInsertLockBit, 0);
  // INS is 1082 and so takes two reads, 0 and then 82. The lock has already changed after the
  // first.
  kb.read_byte();
  EXPECT_EQ(kb.shift_flags() & platform::kInsertLockBit, platform::kInsertLockBit);
  kb.read_byte();
  // The read before this one takes the 82 of the first INS; this one takes the 0 of the second,
  // which turns the lock off again.
  kb.read_byte();
  EXPECT_EQ(kb.shift_flags() & platform::kInsertLockBit, 0);
}

TEST(ScriptedRun, RunningOutWritesTheLastSnapshotAndLogsAndEndsWithThree) {
  // The death test's child runs this function again: the folder must not depend on it.
  std::filesystem::path dir = std::filesystem::path(SHELFDEX_BINARY_DIR) / "test-tmp" / "scripted-run-end";
  std::filesystem::remove_all(dir);
  // The block runs in a child process, so only its exit code and files reach the checks below. The
  // first read takes the x; the second finds the script used up and ends the process.
  EXPECT_EXIT(
      {
        auto& m = scripted("\"x\"", dir.string());
        m.display().pixel(0, 0) = 5;
        m.printer().send('H');
        m.printer().send(0x9C);
        m.speaker().tone_on(880.0);
        m.clock().sleep(0.2);
        m.speaker().tone_off();
        auto& kb = platform::machine().keyboard();
        kb.read_byte();
        kb.read_byte();
      },
      testing::ExitedWithCode(platform::kExitScriptEnded), "");
  ASSERT_TRUE(std::filesystem::exists(dir / "end.png"));
  EXPECT_EQ(testsupport::read_file(dir / "printer.txt"), "H\x9C");
  std::string tones = testsupport::read_file(dir / "tones.txt");
  double at1 = 0, hz1 = 0, at2 = 0, hz2 = 0;
  // Each change of tone is logged as a time and a frequency, and silence as 0 Hz, so one tone
  // gives four numbers.
  ASSERT_EQ(std::sscanf(tones.c_str(), "%lf %lf %lf %lf", &at1, &hz1, &at2, &hz2), 4) << tones;
  EXPECT_EQ(hz1, 880.0);
  EXPECT_EQ(hz2, 0.0);
  EXPECT_NEAR(at2 - at1, 0.2, 1e-3);
  std::filesystem::remove_all(dir);
}

TEST(Snapshot, PaletteHoldsExactlyTheShownColours) {
  TempDir dir;
  platform::HeadlessDisplay d;
  // Sending index 15 to colour 56 tells a palette that follows the registers from one that takes
  // the index itself as the colour number.
  for (int i = 0; i < 16; ++i) d.set_palette_register(i, static_cast<uint8_t>(i == 15 ? 56 : i));
  d.set_colour(3, 63, 31, 1);
  d.set_colour(56, 10, 20, 30);
  // Sixteen bands of 40 pixels fill the 640 columns, so every index appears in the picture.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) d.pixel(x, y) = static_cast<uint8_t>((x / 40) & 15);
  std::string path = (dir / "p.png").string();
  ASSERT_TRUE(platform::write_snapshot_png(d, path));

  // The palette chunk as stored: 16 entries, index i = shown_rgb(i).
  std::string file = testsupport::read_file(path);
  size_t plte = file.find("PLTE");
  ASSERT_NE(plte, std::string::npos);
  // A PNG chunk stores its length, high byte first, in the four bytes before its type. Sixteen
  // colours of three bytes make 48.
  uint32_t len = (uint8_t(file[plte - 4]) << 24) | (uint8_t(file[plte - 3]) << 16) | (uint8_t(file[plte - 2]) << 8) |
                 uint8_t(file[plte - 1]);
  ASSERT_EQ(len, 48u);
  for (int i = 0; i < 16; ++i) {
    auto c = d.shown_rgb(i);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(uint8_t(file[plte + 4 + i * 3 + k]), c[k]) << i;
  }
  platform::RgbImage img;
  ASSERT_TRUE(platform::read_png_rgb(path, img));
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 480);
  EXPECT_EQ(img.rgb, platform::display_rgb(d).rgb);
}

TEST(Snapshot, UnwritablePathIsReported) {
  platform::HeadlessDisplay d;
  std::string error;
  EXPECT_FALSE(platform::write_snapshot_png(d, "/nonexistent-folder/x.png", &error));
  EXPECT_NE(error.find("nonexistent-folder"), std::string::npos);
}

}  // namespace
