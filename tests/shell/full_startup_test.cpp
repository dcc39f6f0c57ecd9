// Start-up on a whole disc made with the disc tools: every step runs with the real
// libraries, then the exit state ends the run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "catalogue_writer.h"
#include "platform/headless/headless_machine.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "search/result_lists.h"
#include "search/search.h"
#include "shell/app.h"
#include "support/shell_test_support.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using shelltest::exactly;

constexpr const char* kBanner = "\nVelkenbrook Shelfdex, Version 1.10 22/06/1994\n";

std::string tiny_font() { return std::string("\x08\x02", 2) + std::string(512, '\0'); }

void go_to_exit() { ScreenState = ScreenId::Exit; }

class FullStartup : public testing::Test {
 protected:
  testsupport::TempDir dir;
  fs::path disc = dir / "disc";
  fs::path run_dir = dir / "run";
  void TearDown() override { platform::set_data_directory(""); }

  // A disc whose files all carry the prefix, its catalogue written with this data version.
  void make_disc(const std::string& prefix, const std::string& data_version = "1.10") {
    fs::create_directories(run_dir);
    fs::path built = dir / "built";
    CatalogueBook book;
    book.isbn = "0471958697";
    book.title = "A TEST BOOK";
    book.authors = {"SMITH J."};
    book.subject = "COMP";
    book.price_gbp = "12.95";
    book.year = "1994";
    BuildReport report;
    CatalogueWriteOptions options;
    options.data_version = data_version;
    ASSERT_TRUE(build_write_catalogue(built, {book}, {{"COMP", "Computing"}}, report, options)) << report.error;
    fs::create_directories(disc);
    for (const auto& entry : fs::directory_iterator(built))
      fs::copy_file(entry.path(), disc / (prefix + entry.path().filename().string()));
    const fs::path source = SHELFDEX_SOURCE_DIR;
    fs::copy_file(source / "data" / "text" / "TEXT.TXT", disc / (prefix + "TEXT.TXT"));
    fs::copy_file(source / "data" / "catalogue" / "PARAMS.DAT", disc / (prefix + "PARAMS.DAT"));
    shelltest::write_literals(disc / (prefix + "LITERALS.LIT"),
                              testsupport::read_file(source / "data" / "literals" / "literals.txt"));
    for (const char* font : FONT_FILES) dir.write("disc/" + prefix + font, tiny_font());
  }

  [[noreturn]] void start(const std::string& program_path) {
    shelltest::machine_reporting_at_exit({.folder = run_dir, .list_files = true});
    fs::current_path(run_dir);
    platform::set_data_directory(disc.string());
    AppScreens[ScreenId::Logo] = go_to_exit;
    std::string program = program_path;
    char* argv[] = {program.data(), nullptr};
    app_main(1, argv);
  }
};

TEST_F(FullStartup, FromTheDiscRootReadsDataThereAndKeepsTheCustomerFileHere) {
  // Every read-only file exists only as D:\NAME; the customer file is made in the
  // current directory, and the exit state leaves in text mode with 0.
  EXPECT_EXIT((make_disc("D:\\"), start("D:\\SHELFDEX.CDR")), testing::ExitedWithCode(0),
              exactly(std::string(kBanner) + "[mode 3]\n[files: CUSTOMER.DAT]"));
}

TEST_F(FullStartup, FromElsewhereReadsTheCurrentDisc) {
  EXPECT_EXIT((make_disc(""), start("./shelfdex")), testing::ExitedWithCode(0),
              exactly(std::string(kBanner) + "[mode 3]\n[files: CUSTOMER.DAT]"));
}

TEST_F(FullStartup, ADataVersionOfAnotherReleaseIsFatal2000) {
  EXPECT_EXIT((make_disc("", "1.09"), start("./shelfdex")), testing::ExitedWithCode(1),
              exactly(std::string(kBanner) + "An error has occurred in Shelfdex:\n\n"
                                             "  The catalogue data does not belong to this version of Shelfdex.\n"
                                             "  Software version = [1.10]  Data file version = [1.09]\n"
                                             "[mode 3]\n[files: CUSTOMER.DAT]"));
}

TEST_F(FullStartup, StepsRunInTheirOrder) {
  // Each case takes away one file the steps from help text to index directory need, and
  // everything later; the report names the first missing one, and CUSTOMER.DAT is there
  // only once the step before the catalogue files has run.
  struct Case {
    const char* first_missing;
    const char* text;
    const char* files;
  };
  const std::vector<std::string> order = {"TEXT.TXT",     "SUBJECT.DAT", "PARAMS.DAT", "BOOK.DAT",
                                          "SYNOPSIS.DAT", "SURNAME.IND", "TITLE.IND",  "SERIES.IND",
                                          "SUBJECT.IND",  "ISBN.IND",    "AZ09.IND"};
  for (const Case& c :
       {Case{"TEXT.TXT", "help text", "[files:]"}, Case{"SUBJECT.DAT", "subjects", "[files:]"},
        Case{"PARAMS.DAT", "parameters", "[files:]"}, Case{"BOOK.DAT", "book file", "[files: CUSTOMER.DAT]"},
        Case{"AZ09.IND", "directory", "[files: CUSTOMER.DAT]"}}) {
    auto without_later_files = [&] {
      make_disc("");
      shelltest::write_literals(disc / "LITERALS.LIT",
                                "1091 1 help text\n1061 1 subjects\n1101 1 parameters\n1021 1 book file\n"
                                "1010 1 directory\n");
      bool gone = false;
      for (const std::string& name : order) {
        gone = gone || name == c.first_missing;
        if (gone) fs::remove(disc / name);
      }
    };
    EXPECT_EXIT((without_later_files(), start("./shelfdex")), testing::ExitedWithCode(1),
                exactly(std::string(kBanner) + "An error has occurred in Shelfdex:\n\n  " + c.text + "\n[mode 3]\n" +
                        c.files))
        << c.first_missing;
  }
}

// Start-up in this process, from the run folder, on the disc of make_disc("").
platform::HeadlessMachine& start_up_in_process(const fs::path& disc, const fs::path& run_dir,
                                               std::optional<testsupport::ScopedCwd>& cwd) {
  platform::HeadlessMachine& m = platform::install_headless();
  cwd.emplace(run_dir);
  platform::set_data_directory(disc.string());
  std::string program = "./shelfdex";
  char* argv[] = {program.data(), nullptr};
  app_startup(1, argv);
  return m;
}

// How many books search_run finds by a title and a year ("": none).
uint16_t books_found(const char* title, const char* since_year = "") {
  SearchCriteria criteria;
  search_clear_criteria(&criteria);
  std::memcpy(criteria.title, title, std::strlen(title));
  std::memcpy(criteria.since_year, since_year, std::strlen(since_year));
  BookNo* books = nullptr;
  uint16_t count = 0;
  SearchOutcome outcome;
  search_run(&criteria, &books, &count, &outcome);
  return count;
}

TEST_F(FullStartup, ShutDownFreesTheSearchListsAndTheIndexDirectoryAndClosesTheFiles) {
  make_disc("");
  std::optional<testsupport::ScopedCwd> cwd;
  start_up_in_process(disc, run_dir, cwd);
  ASSERT_EQ(books_found("TEST"), 1);
  ASSERT_NE(SearchResult.books, nullptr);

  app_shutdown();
  EXPECT_EQ(SearchResult.books, nullptr);
  EXPECT_EQ(SearchWork.books, nullptr);
  EXPECT_EQ(IndexDir.subject_codes, nullptr);
  EXPECT_EQ(BookFile, nullptr);
}

// Once started, a wait for a key with nothing typed reads the years: the first search with
// a year then reads no BOOK.DAT (cut to nothing here). Shut-down takes the task away.
TEST_F(FullStartup, AWaitForAKeyReadsTheYearsBeforeTheFirstSearch) {
  make_disc("");
  std::optional<testsupport::ScopedCwd> cwd;
  platform::HeadlessMachine& m = start_up_in_process(disc, run_dir, cwd);
  m.headless_keyboard().refill = [&m] { m.headless_keyboard().push_key(KEY_F2); };
  EXPECT_EQ(platform::read_key_code(m.keyboard()), KEY_F2);
  fs::resize_file(disc / "BOOK.DAT", 0);
  EXPECT_EQ(books_found("TEST", "90"), 1);

  app_shutdown();
  EXPECT_FALSE(platform::key_wait_idle_task());
}

// A folder, an endless device or a pipe in place of any file the program reads is that
// file's error, with the file named, at once: never a read without end, nor a run on
// with what a failed read left.
TEST_F(FullStartup, AFileThatIsNoFileIsReportedAsDamaged) {
  struct Kind {
    const char* what;
    void (*make)(const fs::path&);
  };
  const Kind kinds[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a pipe or socket", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
  };
  const struct {
    const char* file;
    const char* error;
  } files[] = {
      {"TEXT.TXT", "The help text file TEXT.TXT cannot be opened."},
      {"SUBJECT.DAT", "A subject file \\(SUBJECT.IND or SUBJECT.DAT\\) cannot be opened."},
      {"PARAMS.DAT", "The parameters file PARAMS.DAT cannot be opened."},
      {"BOOK.DAT", "The book file BOOK.DAT cannot be opened."},
      {"SYNOPSIS.DAT", "The synopsis file SYNOPSIS.DAT cannot be opened."},
      {"SURNAME.IND", "The author index SURNAME.IND cannot be opened."},
      {"TITLE.IND", "The title index TITLE.IND cannot be opened."},
      {"SERIES.IND", "The series index SERIES.IND cannot be opened."},
      {"SUBJECT.IND", "A subject file \\(SUBJECT.IND or SUBJECT.DAT\\) cannot be opened."},
      {"ISBN.IND", "The ISBN index ISBN.IND cannot be opened."},
      {"AZ09.IND", "The index directory file AZ09.IND cannot be opened."},
  };
  for (const Kind& kind : kinds) {
    for (const auto& f : files) {
      auto replaced = [&] {
        make_disc("");
        fs::remove(disc / f.file);
        kind.make(disc / f.file);
      };
      const std::string says = std::string("An error has occurred in Shelfdex:\n\n  ") + f.error + "\n  .*/disc/" +
                               f.file + " is damaged: it is " + kind.what + ", not a file\\.\n";
      EXPECT_EXIT((replaced(), start("./shelfdex")), testing::ExitedWithCode(1), says) << f.file << ": " << kind.what;
    }
    // The literal table holds the report's texts: without it, the program's own line.
    auto literals_replaced = [&] {
      make_disc("");
      fs::remove(disc / "LITERALS.LIT");
      kind.make(disc / "LITERALS.LIT");
    };
    EXPECT_EXIT((literals_replaced(), start("./shelfdex")), testing::ExitedWithCode(1), "Can't read literals file\n")
        << kind.what;
    // A font is named by the report of its own error.
    auto font_replaced = [&] {
      make_disc("");
      fs::remove(disc / FONT_FILES[2]);
      kind.make(disc / FONT_FILES[2]);
    };
    EXPECT_EXIT((font_replaced(), start("./shelfdex")), testing::ExitedWithCode(1),
                std::string("A font file cannot be loaded.\n  Filename is \\[") + FONT_FILES[2] + "\\]")
        << kind.what;
  }
}

// A text file longer than its format can hold (every page and line at their most, each
// line at its longest) is damaged: the help text's bound is 1,950 lines of 1,001 bytes.
TEST_F(FullStartup, AHelpTextLongerThanItsFormatHoldsIsReportedAsDamaged) {
  auto too_long = [&] {
    make_disc("");
    dir.write("disc/TEXT.TXT", std::string(1950 * 1001 + 1, ' '));
  };
  EXPECT_EXIT((too_long(), start("./shelfdex")), testing::ExitedWithCode(1),
              "The help text file TEXT.TXT cannot be opened.\n  .*/disc/TEXT.TXT is damaged: 1951951 bytes, more than "
              "such a file holds \\(1951950\\)\\.\n");
}

// Structures the program can check against their files: the index directory against
// each index file, BOOK.DAT's length against its records.
TEST_F(FullStartup, ACatalogueThatDisagreesWithItselfIsReportedAsDamaged) {
  const struct {
    const char* file;
    size_t keep;  // bytes kept of the file
    const char* says;
  } cases[] = {
      {"SURNAME.IND", 3,
       "The author index SURNAME.IND cannot be read.\n  .*/SURNAME.IND is damaged: bucket 18 of AZ09.IND"},
      {"ISBN.IND", 0, "The ISBN index ISBN.IND cannot be read.\n  .*/ISBN.IND is damaged: bucket 9 of AZ09.IND"},
      {"SUBJECT.IND", 1, "The subject index SUBJECT.IND cannot be read.\n  .*/SUBJECT.IND is damaged: subject block 0"},
      {"BOOK.DAT", 491,
       "A book could not be read from the book file BOOK.DAT.\n  .*/BOOK.DAT is damaged: 491 bytes, "
       "not whole records of 492"},
  };
  for (const auto& c : cases) {
    auto cut = [&] {
      make_disc("");
      fs::resize_file(disc / c.file, c.keep);
    };
    EXPECT_EXIT((cut(), start("./shelfdex")), testing::ExitedWithCode(1), c.says) << c.file;
  }
}

}  // namespace
