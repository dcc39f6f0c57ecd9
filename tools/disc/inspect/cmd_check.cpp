// shelfdex-disc check DIR: reports every fault of a disc, its catalogue and every other
// file the program opens.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "commands.h"
#include "disc_check.h"
#include "inspect_disc.h"
#include "program_files.h"

namespace {

constexpr const char* kUsage =
    "usage: shelfdex-disc check DIR\n"
    "  Verifies that the disc in DIR is complete and the program runs on it. The catalogue\n"
    "  (BOOK.DAT, SYNOPSIS.DAT, AZ09.IND and the five index files): a missing or short file,\n"
    "  a data version other than the program's, an index entry naming no book or lying in\n"
    "  the wrong bucket, an entry running past its bucket, a synopsis past the end of its\n"
    "  file, a book whose subject code the subject list lacks. Every other file the program\n"
    "  opens, read by the program's own readers: the literal table, the six fonts, the page\n"
    "  texts (with every page a screen shows), the subject list, PARAMS.DAT, the two images,\n"
    "  and SETTINGS.DAT when there is one. A folder, device or pipe in place of a file, or a\n"
    "  file larger than its format allows, is a fault; nothing is read past those bounds.\n"
    "  A warning is what the program copes with but the disc may not mean: a CONTACT and\n"
    "  FAX too long for one line of the questionnaire printout (its fax then goes on a line\n"
    "  of its own). Warnings do not change the exit code.\n"
    "  Exit code 0 when there is no fault, 1 when there are faults, 2 on a usage error.\n";

// Limits the fault lines printed, not the faults counted: with 250 faults, 200 are shown, then
// "... and 50 more", and the closing line still says 250. Warnings have no such limit.
constexpr std::size_t kFaultsShown = 200;

}  // namespace

// Joins two sets of checks into one list: the catalogue's faults come first, those of the
// program's other files are appended, and the exit code depends on that list alone.
int disc_check(int argc, char** argv) {
  if (int status = inspect_usage(argc, argv, kUsage, true); status >= 0) return status;
  if (!std::filesystem::is_directory(argv[1])) {
    std::fprintf(stderr, "shelfdex-disc check: %s is not a folder\n", argv[1]);
    return 2;
  }
  // The result keeps the counts of books and keys as well, which the closing line prints when
  // there is no fault.
  DiscCheck check = check_disc(argv[1]);
  std::vector<DiscFault> warnings;
  // Warnings are gathered in a vector of their own, so they can be printed without reaching the
  // fault count or the exit code.
  for (auto& f : check_program_files(argv[1], false, &warnings)) check.faults.push_back(std::move(f));
  // A fault of the file as a whole has an empty place, and its separator is then dropped too:
  // "BOOK.DAT: missing", but "BOOK.DAT: record 12: ...".
  auto say = [](const DiscFault& f, const char* kind) {
    std::printf("%s: %s%s%s%s\n", f.file.c_str(), kind, f.where.c_str(), f.where.empty() ? "" : ": ", f.what.c_str());
  };
  for (std::size_t i = 0; i < check.faults.size() && i < kFaultsShown; ++i) say(check.faults[i], "");
  if (check.faults.size() > kFaultsShown) std::printf("... and %zu more\n", check.faults.size() - kFaultsShown);
  for (const DiscFault& w : warnings) say(w, "warning: ");
  // Tested after the warnings are printed, so they appear whether or not there are faults.
  if (!check.faults.empty()) {
    std::printf("%s: %zu fault%s\n", argv[1], check.faults.size(), check.faults.size() == 1 ? "" : "s");
    return 1;
  }
  std::printf("%s: no faults; %zu book%s, %zu index keys (the author, title and series words a search looks up)\n",
              argv[1], check.books, check.books == 1 ? "" : "s", check.keys);
  return 0;
}
