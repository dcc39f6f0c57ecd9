/*
 * Starts the launcher as a child process on a given disc with a key script, collects what the run
 * leaves behind, and judges its pictures and printouts against stored golden files. A run's
 * folders all hang off the caller's temporary folder, and the Run it returns tells the test where
 * to look. The two comparisons share one pattern: the environment can turn them into writers of
 * the golden file, and otherwise a difference leaves the run's own result under e2e-actual in the
 * build folder. A small disc can also be written from the source tree, for tests that must not
 * depend on the built demo disc.
 */
#include "e2e/e2e_support.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "catalogue_writer.h"
#include "base/app_globals.h"
#include "literal_source.h"
#include "platform/snapshot.h"
#include "support/demo_disc.h"
#include "support/launcher_process.h"
#include "support/test_fonts.h"

namespace e2e {

namespace fs = std::filesystem;

// A headless run costs no real time waiting: one that takes this long has hung.
constexpr double kRunTimeout = 300;

// One absent file of these six makes the whole disc count as not built; the fixture skips its
// tests on the empty path.
fs::path demo_disc() {
  const fs::path& disc = demodisc::kDisc;
  for (const char* name : {"TEXT.TXT", "LITERALS.LIT", "BOOK.DAT", "AZ09.IND", "DIALOG.16P", "LOGO.QRV"})
    if (!fs::exists(disc / name)) return {};
  return disc;
}

fs::path script(const std::string& name) {
  return fs::path(SHELFDEX_SOURCE_DIR) / "tests" / "e2e" / "scripts" / (name + ".keys");
}

// Blocks until the child has ended. Two calls with the same dir share the run and snapshots
// folders, and nothing is cleared here in between, so a test that needs a fresh start passes
// another TempDir.
Run run_shelfdex(const testsupport::TempDir& dir, const fs::path& disc, const fs::path& script,
                 const std::vector<std::string>& extra_args) {
  Run run;
  run.directory = dir / "run";
  run.snapshots = dir / "snapshots";
  // An existing folder is accepted, which lets a test prepare or mount something at dir/run
  // beforehand.
  fs::create_directories(run.directory);
  fs::path output = dir / "console.txt";

  std::vector<std::string> args = {"--headless",    "--disc",      disc.string(),          "--keys",
                                   script.string(), "--snapshots", run.snapshots.string(), "--date",
                                   "19941221"};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  pid_t child = testsupport::start_launcher(args, run.directory, {}, output, dir / "errors.txt");
  // The wait comes before the reads, as both output files are complete only once the child has
  // ended.
  run.exit_code = testsupport::wait_exit(child, kRunTimeout);
  run.output = testsupport::read_file(output);
  run.errors = testsupport::read_file(dir / "errors.txt");
  return run;
}

::testing::AssertionResult matches_golden(const fs::path& snapshot, const std::string& name) {
  fs::path golden = fs::path(SHELFDEX_SOURCE_DIR) / "tests" / "e2e" / "golden" / (name + ".png");
  // Tested ahead of the update switch, so a run that took no picture fails even when golden files
  // are being rewritten.
  if (!fs::exists(snapshot)) return ::testing::AssertionFailure() << "no snapshot " << snapshot;
  const char* update = std::getenv("SHELFDEX_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    fs::copy_file(snapshot, golden, fs::copy_options::overwrite_existing);
    return ::testing::AssertionSuccess() << "updated " << golden;
  }
  platform::RgbImage want, got;
  std::string error;
  if (!platform::read_png_rgb(golden.string(), want, &error))
    return ::testing::AssertionFailure() << "golden " << golden << ": " << error
                                         << " (SHELFDEX_UPDATE_GOLDEN=1 makes it, see tests/e2e/README.md)";
  if (!platform::read_png_rgb(snapshot.string(), got, &error))
    return ::testing::AssertionFailure() << "snapshot " << snapshot << ": " << error;
  // Must precede the pixel loop, which indexes both images by the golden picture's size.
  if (want.width != got.width || want.height != got.height)
    return ::testing::AssertionFailure() << name << ": " << got.width << "x" << got.height << ", golden " << want.width
                                         << "x" << want.height;
  // first counts pixels, not bytes, row by row: in a picture 640 wide, 1290 is reported as (10,
  // 2).
  long differ = 0, first = -1;
  for (size_t i = 0; i + 2 < want.rgb.size(); i += 3)
    if (want.rgb[i] != got.rgb[i] || want.rgb[i + 1] != got.rgb[i + 1] || want.rgb[i + 2] != got.rgb[i + 2]) {
      if (first < 0) first = static_cast<long>(i / 3);
      ++differ;
    }
  if (differ == 0) return ::testing::AssertionSuccess();
  // name carries its screen's folder, hence the parent_path creation. A later success does not
  // remove a picture kept here.
  fs::path kept = fs::path(SHELFDEX_BINARY_DIR) / "e2e-actual" / (name + ".png");
  fs::create_directories(kept.parent_path());
  fs::copy_file(snapshot, kept, fs::copy_options::overwrite_existing);
  return ::testing::AssertionFailure() << name << ": " << differ
                                       << " pixels differ from the golden picture, the first at (" << first % want.width
                                       << ", " << first / want.width << "); the run's picture is " << kept;
}

::testing::AssertionResult matches_golden_printout(const std::string& printed, const std::string& name) {
  fs::path golden = fs::path(SHELFDEX_SOURCE_DIR) / "tests" / "e2e" / "golden" / "print" / (name + ".txt");
  const char* update = std::getenv("SHELFDEX_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    // Binary mode keeps the CR LF pairs as printed.
    std::ofstream(golden, std::ios::binary) << printed;
    return ::testing::AssertionSuccess() << "updated " << golden;
  }
  if (!fs::exists(golden))
    return ::testing::AssertionFailure() << "no golden printout " << golden
                                         << " (SHELFDEX_UPDATE_GOLDEN=1 makes it, see tests/e2e/README.md)";
  std::string want = testsupport::read_file(golden);
  if (want == printed) return ::testing::AssertionSuccess();
  // Ends at the first differing byte, counted from 0, or at the shorter length when one text
  // begins the other: "AB" against "ABC" gives 2.
  size_t at = 0;
  while (at < want.size() && at < printed.size() && want[at] == printed[at]) ++at;
  fs::path kept = fs::path(SHELFDEX_BINARY_DIR) / "e2e-actual" / "print" / (name + ".txt");
  fs::create_directories(kept.parent_path());
  std::ofstream(kept, std::ios::binary) << printed;
  return ::testing::AssertionFailure() << name << ": " << printed.size() << " bytes printed, golden " << want.size()
                                       << "; they differ from byte " << at << "; the run's printout is " << kept;
}

// Returns void because the ASSERT macros need it. A failed one leaves only this function, with the
// disc half written; called from SetUp, it also keeps the test body from running.
void make_test_disc(const fs::path& disc) {
  fs::create_directories(disc);
  CatalogueBook book;
  book.isbn = "0471958697";
  book.title = "A TEST BOOK";
  book.authors = {"SMITH J."};
  book.subject = "COMP";
  book.price_gbp = "12.95";
  book.year = "1994";
  BuildReport report;
  ASSERT_TRUE(build_write_catalogue(disc, {book}, {{"COMP", "Computing"}}, report)) << report.error;
  const fs::path source = SHELFDEX_SOURCE_DIR;
  fs::copy_file(source / "data" / "text" / "TEXT.TXT", disc / "TEXT.TXT", fs::copy_options::overwrite_existing);
  fs::copy_file(source / "data" / "catalogue" / "PARAMS.DAT", disc / "PARAMS.DAT",
                fs::copy_options::overwrite_existing);
  std::string literals, error;
  ASSERT_TRUE(
      literals_compile(testsupport::read_file(source / "data" / "literals" / "literals.txt"), &literals, &error))
      << error;
  std::ofstream(disc / "LITERALS.LIT", std::ios::binary) << literals;
  // FONT_FILES and kTestFontHeights are read by the same slot, so their orders must agree.
  for (int slot = 0; slot < 6; ++slot)
    std::ofstream(disc / FONT_FILES[slot], std::ios::binary)
        << testsupport::solid_font(testsupport::kTestFontHeights[slot]);
}

}  // namespace e2e
