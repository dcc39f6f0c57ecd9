/*
 * Runs the disc check, search and dump commands inside the test process and compares their exit
 * status and printed text. Many tests build a small Disc of five books in a temporary folder,
 * damage it at offsets looked up in its own directory, and expect the fault under the right file
 * name. Tests that need the program's other files take them from the built demo disc and are
 * skipped when it is absent. The statuses follow one scheme: 0 for success, 1 for a faulty disc or
 * a book not found, 2 for arguments or a disc the command refuses.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/index_layout.h"
#include "catalogue/test_disc.h"
#include "commands.h"
#include "csv_import.h"
#include "disc_check.h"
#include "program_files.h"
#include "settings/disc_settings.h"
#include "support/temp_dir.h"
#include "platform/headless/headless_machine.h"

namespace {

using testdisc::Disc;
namespace fs = std::filesystem;

// Calls a command's main-style entry point with args as its argv, args[0] being the command name.
// The strings are taken by value because argv holds writable pointers into them, which stay valid
// until the call returns. Standard output is captured even when out is null, so the text stays out
// of the test log.
int run(int (*command)(int, char**), std::vector<std::string> args, std::string* out = nullptr) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  int status = command(static_cast<int>(argv.size()), argv.data());
  std::string text = testing::internal::GetCapturedStdout();
  if (out) *out = text;
  platform::install_headless();  // the commands install their own
  return status;
}

// Where the directory puts bucket i of a table (0 surname, 1 title, 2 series, 3 ISBN).
struct Place {
  size_t entry;  // of the directory entry in AZ09.IND
  uint32_t offset;
  uint16_t size;
};

// After a 4-byte version come three tables of 36 six-byte entries, each a 32-bit offset and a
// 16-bit size. Title bucket W is bucket 22 of table 1, so its entry is at 4 + (36 + 22) * 6 = 352.
// The ISBN table lies further on: at 652 stands a 16-bit count n, then n items of 10 bytes, then
// the entries, so entry i is at 654 + 10n + 6i.
Place place(const Disc& disc, int table, int i) {
  std::string d = disc.read("AZ09.IND");
  auto p = reinterpret_cast<const unsigned char*>(d.data());
  size_t at = table < 3 ? 4 + (36 * table + i) * 6 : 4 + 3 * 36 * 6 + 2 + 10 * db_get_u16(p + 4 + 3 * 36 * 6) + 6 * i;
  return {at, db_get_u32(p + at), db_get_u16(p + at + 4)};
}

// Overwrites bytes in place: the file keeps its length and the offsets of the rest stay true, as
// long as at + bytes.size() lies within the file. An at beyond the end makes replace throw
// std::out_of_range.
void patch(const Disc& disc, const std::string& file, size_t at, const std::string& bytes) {
  std::string s = disc.read(file);
  s.replace(at, bytes.size(), bytes);
  disc.write(file, s);
}

// Low byte first, as the disc stores 16-bit numbers: 60000 is 0xEA60 and gives the bytes 60 EA.
std::string u16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// One keyword bucket entry: key, terminator, count, books.
template <typename... Books>
std::string entry(const std::string& key, Books... books) {
  // The count comes from the argument list, so it agrees with the books that follow. WINDOW with
  // one book takes 6 + 1 + 2 + 2 = 11 bytes, and each further book adds 2.
  std::string e = key + '\0' + u16(sizeof...(books));
  ((e += u16(static_cast<uint16_t>(books))), ...);
  return e;
}

// The folder need not exist: the tests look for LITERALS.LIT in it before they copy anything.
const fs::path& demo_disc() {
  static const fs::path demo = fs::path(SHELFDEX_BINARY_DIR) / "disc";
  return demo;
}

// The demo disc's files besides the catalogue, so that a disc of the test's own books runs.
void add_program_files(const Disc& disc) {
  // SUBJECT.DAT is left out so that the disc keeps its own. fs::copy_file throws when the target
  // already exists.
  for (const char* name : PROGRAM_FILES)
    if (std::string(name) != "SUBJECT.DAT") fs::copy_file(demo_disc() / name, disc.path() / name);
}

TEST(DiscCheckTool, ABuiltDiscHasNoFaults) {
  Disc disc(testdisc::five_books());
  DiscCheck check = check_disc(disc.path());
  // The message is evaluated only when the expectation fails, that is, when there is a first fault
  // to show.
  EXPECT_TRUE(check.faults.empty()) << check.faults[0].file << ": " << check.faults[0].what;
  EXPECT_EQ(check.books, 5u);
  EXPECT_GT(check.keys, 15u);
  // The command checks the whole disc: a catalogue alone does not run.
  std::string out;
  EXPECT_EQ(run(disc_check, {"check", disc.path().string()}, &out), 1);
  EXPECT_NE(out.find("LITERALS.LIT: missing"), std::string::npos) << out;
  EXPECT_NE(out.find("TOPLEFT.QRV: missing"), std::string::npos) << out;
  // With the demo disc's other files beside it, it does.
  if (!fs::exists(demo_disc() / "LITERALS.LIT")) GTEST_SKIP() << "the demo disc is not built at " << demo_disc();
  add_program_files(disc);
  EXPECT_EQ(run(disc_check, {"check", disc.path().string()}, &out), 0) << out;
  EXPECT_NE(out.find("no faults; 5 books"), std::string::npos) << out;
}

// The questionnaire's F.A.O. line is 19 spaces, "F.A.O. ", the contact, ", Fax " and the
// fax: contact and fax of 44 characters together make the 76 columns. Past that the
// program prints the fax on a line of its own, which is worth a warning, not a fault.
TEST(DiscCheckTool, WarnsOfAContactAndFaxTooLongForOneLineOfTheQuestionnaire) {
  if (!fs::exists(demo_disc() / "LITERALS.LIT")) GTEST_SKIP() << "the demo disc is not built at " << demo_disc();
  Disc disc(testdisc::five_books());
  add_program_files(disc);
  // Builds settings whose two values have exactly the lengths asked for: 24 + 20 is the 44 that
  // still fits, 25 + 20 is one too many.
  auto contact_and_fax = [](std::size_t contact, std::size_t fax) {
    return "CONTACT=" + std::string(contact, 'C') + "\nFAX=" + std::string(fax, '9') + "\n";
  };
  // The case with CONTACT alone passes the limit through the default fax: 32 + 13 = 45. In the
  // last case YEAR_BASE=12 is what makes the status 1; the warning beside it is not counted, so
  // the closing line says 1 fault.
  struct Case {
    std::string settings;
    int status;
    const char* ends;     // the last line begins so
    const char* warning;  // null: none
  } const cases[] = {
      {contact_and_fax(24, 20), 0, "no faults; 5 books", nullptr},
      {contact_and_fax(25, 20), 0, "no faults; 5 books",
       "CONTACT (25 characters) and FAX (20 characters) together are longer than the 44 characters"},
      // The default fax counts as the printout would print it.
      {"CONTACT=" + std::string(32, 'C') + "\n", 0, "no faults; 5 books",
       "CONTACT (32 characters) and FAX (13, its default) together"},
      // A warning is no fault, beside one either.
      {contact_and_fax(25, 20) + "YEAR_BASE=12\n", 1, "1 fault", "CONTACT (25 characters)"},
  };
  for (const Case& c : cases) {
    disc.write("SETTINGS.DAT", c.settings);
    std::string out;
    EXPECT_EQ(run(disc_check, {"check", disc.path().string()}, &out), c.status) << out;
    // The output ends in a newline, so the search for the one before it starts a character
    // earlier. With a single line rfind gives npos, and npos + 1 wraps to 0, which takes the whole
    // output.
    std::string last = out.substr(out.rfind('\n', out.size() - 2) + 1);
    EXPECT_EQ(last.find(disc.path().string() + ": " + c.ends), 0u) << out;
    if (!c.warning) {
      EXPECT_EQ(out.find("warning"), std::string::npos) << out;
      continue;
    }
    EXPECT_NE(out.find(std::string("SETTINGS.DAT: warning: ") + c.warning), std::string::npos) << out;
    EXPECT_NE(out.find("; the fax is printed on a line of its own\n"), std::string::npos) << out;
  }
}

TEST(DiscCheckTool, EveryFileTheProgramOpensIsReadByItsOwnReader) {
  const fs::path demo = fs::path(SHELFDEX_BINARY_DIR) / "disc";
  if (!fs::exists(demo / "LITERALS.LIT")) GTEST_SKIP() << "the demo disc is not built at " << demo;
  // SUBJECT.DAT with keep 0 becomes an empty file. The TEXT.TXT case has a page 0100 but no page
  // 1000, and SETTINGS.DAT is faulted at its second line for the repeated key.
  struct Case {
    const char* file;
    std::size_t keep;  // bytes of the demo's file kept; npos: replaced by text
    std::string text;
    const char* says;
  } const cases[] = {
      {"LITERALS.LIT", 30, "", "Can't read literals file"},
      {"HELVB.22P", 100, "", "cut short inside its glyph table"},
      {"TEXT.TXT", std::string::npos, "0100\nLogo\n$$$$\n", "has no page 1000"},
      {"SUBJECT.DAT", 0, "", "lists no subject"},
      {"LOGO.QRV", 300, "", "not an image the program can show"},
      {"SETTINGS.DAT", std::string::npos, "YEAR_BASE=1930\nYEAR_BASE=12\n", "line 2: key given a second time"},
  };
  for (const auto& c : cases) {
    // A new copy for each case keeps the damages from adding up.
    testsupport::TempDir t;
    fs::copy(demo, t / "disc");
    std::string bytes = c.keep == std::string::npos ? c.text : testsupport::read_file(demo / c.file).substr(0, c.keep);
    t.write(std::string("disc/") + c.file, bytes);
    std::string out;
    EXPECT_EQ(run(disc_check, {"check", (t / "disc").string()}, &out), 1) << c.file;
    EXPECT_NE(out.find(std::string(c.file) + ": "), std::string::npos) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    // The closing summary contains " fault" and is passed over; the other lines have to start with
    // the damaged file's name.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)  // no other file is blamed
      if (line.find(" fault") == std::string::npos) {
        // rfind from position 0 can match only there, which makes it a test for a prefix.
        EXPECT_EQ(line.rfind(c.file, 0), 0u) << line;
      }
  }
  // A page text the program cannot hold stops it: the fault carries its report.
  testsupport::TempDir t;
  fs::copy(demo, t / "disc");
  std::string text;
  // Pages 5000 to 5199, all different, each with a title and no body: 16 bytes a page, 3200 in
  // all.
  for (int i = 0; i < 200; ++i) text += std::to_string(5000 + i) + "\nTitle\n$$$$\n";
  t.write("disc/TEXT.TXT", text);
  std::string out;
  EXPECT_EQ(run(disc_check, {"check", (t / "disc").string()}, &out), 1);
  EXPECT_NE(out.find("TEXT.TXT: the program stops on it: "), std::string::npos) << out;
}

TEST(DiscCheckTool, FilesTheProgramCannotReadAreFaultsAndNoneIsReadWithoutEnd) {
  const fs::path demo = fs::path(SHELFDEX_BINARY_DIR) / "disc";
  if (!fs::exists(demo / "LITERALS.LIT")) GTEST_SKIP() << "the demo disc is not built at " << demo;
  // The file goes first, since a folder cannot be created under a name that a file holds.
  auto folder = [](const fs::path& p) { fs::remove(p), fs::create_directory(p); };
  // /dev/zero has no end, so a check that read it through would hang the test instead of failing
  // it.
  auto endless = [](const fs::path& p) { fs::remove(p), fs::create_symlink("/dev/zero", p); };
  // 3ull << 30 is 3221225472 bytes; without the suffix the shift would overflow an int. Growing a
  // file this way writes no data, so it takes next to no room where the file system supports
  // sparse files.
  auto sparse = [](const fs::path& p) { fs::resize_file(p, 3ull << 30); };
  // Half a SUBJECT.DAT still reads as a subject list. What no longer fits is the books whose
  // subject was in the lost half, so the fault falls on BOOK.DAT.
  auto halved = [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); };
  // file is the one damaged, blamed the one whose name the fault carries. The limit of 32243712
  // bytes is 65536 records of 492 bytes, as many as a 16-bit book number can tell apart.
  struct Case {
    const char* file;
    std::function<void(const fs::path&)> damage;
    const char* blamed;
    const char* says;
  } const cases[] = {
      {"SETTINGS.DAT", folder, "SETTINGS.DAT", "a folder, not a file; the program cannot read it; the program stops"},
      {"PARAMS.DAT", folder, "PARAMS.DAT", "a folder, not a file"},
      {"SUBJECT.DAT", folder, "SUBJECT.DAT", "a folder, not a file"},
      {"TITLE.IND", folder, "TITLE.IND", "a folder, not a file"},
      {"BOOK.DAT", endless, "BOOK.DAT", "not a regular file (a device, a pipe or a socket)"},
      {"TEXT.TXT", endless, "TEXT.TXT", "not a regular file"},
      {"BOOK.DAT", sparse, "BOOK.DAT", "3221225472 bytes, more than the format allows (32243712); not read"},
      {"SUBJECT.DAT", halved, "BOOK.DAT",
       "which SUBJECT.DAT does not list; the program shows their subject as \"????\""},
  };
  for (const auto& c : cases) {
    testsupport::TempDir t;
    fs::copy(demo, t / "disc");
    c.damage(t / "disc" / c.file);
    std::string out;
    EXPECT_EQ(run(disc_check, {"check", (t / "disc").string()}, &out), 1) << c.file;
    EXPECT_NE(out.find(std::string(c.blamed) + ": "), std::string::npos) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
      if (line.find(" fault") == std::string::npos) {
        EXPECT_EQ(line.rfind(c.blamed, 0), 0u) << line;
      }
  }
}

TEST(DiscCheckTool, TheGoodbooksDiscHasNoFaults) {
  std::filesystem::path csv = testsupport::realdata_dir() / "goodbooks10k" / "books.csv";
  // Without a data folder the path above is the relative goodbooks10k/books.csv, which might
  // happen to exist under the working directory, so the folder itself is tested too.
  if (testsupport::realdata_dir().empty() || !std::filesystem::exists(csv))
    GTEST_SKIP() << "real data not found: goodbooks10k/books.csv is needed to check a real disc";
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  BuildReport report;
  ASSERT_TRUE(import_goodbooks_csv(testsupport::read_file(csv), "books.csv", books, subjects, report));
  Disc disc(books, subjects);
  DiscCheck check = check_disc(disc.path());
  EXPECT_EQ(check.books, books.size());
  // One failure for each fault, so that a single run lists them all.
  for (const auto& f : check.faults) ADD_FAILURE() << f.file << ": " << f.where << ": " << f.what;
}

TEST(DiscCheckTool, EachFaultIsNamedWithItsFileAndPlace) {
  // Letters count from A = 0, which makes S 18 and W 22. ISBN buckets go by digit, taken from the
  // ninth character.
  const size_t title_w = 22, isbn_3 = 3, surname_s = 18;  // buckets W, 3 and S
  // The offsets in the W bucket follow from its first entry, WINDOW with book 1: key at 0 to 5,
  // terminator at 6, count at 7, book at 9. Writing 40 at 7 thus claims 80 bytes of books in a
  // bucket of 23, and writing 5 at 9 names a book past the last, number 4. An ISBN entry is ten
  // characters and a 16-bit book number, so byte 8 is the ninth character and byte 10 the book.
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing. They can still use the bucket
    // numbers above, which are constants known at compile time.
    void (*spoil)(const Disc&);
    // file has to match exactly; where and what need only occur in the reported texts. The year
    // case writes to byte 344 of record 2, records being 492 bytes long and counted from 0.
    std::string file, where, what;
  } cases[] = {
      {"version", [](const Disc& d) { patch(d, "AZ09.IND", 0, "1.09"); }, "AZ09.IND", "version", "'1.09'"},
      {"cut directory", [](const Disc& d) { d.write("AZ09.IND", d.read("AZ09.IND").substr(0, 700)); }, "AZ09.IND", "",
       "cut short"},
      {"missing file", [](const Disc& d) { std::filesystem::remove(d.file("SERIES.IND")); }, "SERIES.IND", "",
       "missing"},
      {"part record", [](const Disc& d) { d.write("BOOK.DAT", d.read("BOOK.DAT") + "X"); }, "BOOK.DAT", "",
       "not a whole number"},
      {"bucket past the file", [](const Disc& d) { patch(d, "AZ09.IND", place(d, 1, title_w).entry + 4, u16(60000)); },
       "TITLE.IND", "bucket 'W'", "past the end of the file"},
      {"key in the wrong bucket", [](const Disc& d) { patch(d, "TITLE.IND", place(d, 1, title_w).offset, "V"); },
       "TITLE.IND", "bucket 'W', byte 0, key 'VINDOW'", "does not begin with the bucket's character"},
      {"lower-case key", [](const Disc& d) { patch(d, "TITLE.IND", place(d, 1, title_w).offset + 1, "i"); },
       "TITLE.IND", "key 'WiNDOW'", "lower-case"},
      {"book past the end", [](const Disc& d) { patch(d, "TITLE.IND", place(d, 1, title_w).offset + 9, u16(5)); },
       "TITLE.IND", "key 'WINDOW'", "names book 5, but BOOK.DAT holds 5"},
      {"entry past its bucket", [](const Disc& d) { patch(d, "TITLE.IND", place(d, 1, title_w).offset + 7, u16(40)); },
       "TITLE.IND", "bucket 'W', byte 0", "run past the end of the bucket"},
      {"isbn in the wrong bucket", [](const Disc& d) { patch(d, "ISBN.IND", place(d, 3, isbn_3).offset + 8, "4"); },
       "ISBN.IND", "bucket '3', ISBN '0000000049'", "ninth character"},
      {"isbn naming another book", [](const Disc& d) { patch(d, "ISBN.IND", place(d, 3, isbn_3).offset + 10, u16(4)); },
       "ISBN.IND", "ISBN '0000000039'", "names book 4, whose ISBN is '0000000055'"},
      {"title key twice",  // WINDOW with book 1, then WINDOW with book 0, in the bucket's 22 bytes
       [](const Disc& d) {
         // The two entries take 11 + 11 = 22 bytes where the bucket had 23. The size in the
         // directory is lowered to match, or the byte left over would count as part of the bucket.
         Place w = place(d, 1, title_w);
         patch(d, "TITLE.IND", w.offset, entry("WINDOW", 1) + entry("WINDOW", 0));
         patch(d, "AZ09.IND", w.entry + 4, u16(22));
       },
       "TITLE.IND", "key 'WINDOW'", "listed twice in its bucket; a search gathers the books of both"},
      {"surname key twice",  // SMITH with books 0 and 3, then SMITH with book 1
       [](const Disc& d) {
         Place s = place(d, 0, surname_s);
         // SMITH with two books takes the first 12 bytes. The new entries need 12 + 10 = 22 of the
         // 25, hence the new size below. A failure here leaves only this lambda, not the test.
         ASSERT_EQ(s.size, 12 + 13);
         patch(d, "SURNAME.IND", s.offset, entry("SMITH", 0, 3) + entry("SMITH", 1));
         patch(d, "AZ09.IND", s.entry + 4, u16(22));
       },
       "SURNAME.IND", "key 'SMITH'", "listed twice in its bucket; a search for the whole key finds the first only"},
      {"synopsis past its file", [](const Disc& d) { d.write("SYNOPSIS.DAT", d.read("SYNOPSIS.DAT").substr(0, 30)); },
       "BOOK.DAT", "record 3", "runs past the end of SYNOPSIS.DAT"},
      {"number field", [](const Disc& d) { patch(d, "BOOK.DAT", 492 * 2 + 344, "9X"); }, "BOOK.DAT", "record 2",
       "year '9X' is not a number"},
  };
  for (const auto& c : cases) {
    Disc disc(testdisc::five_books());
    // The offsets in the cases rest on this layout, so a change to five_books that alters the
    // bucket's size stops the test here.
    ASSERT_EQ(place(disc, 1, title_w).size, 11 + 12);  // WINDOW with book 1, WINDOWS with book 0
    c.spoil(disc);
    DiscCheck check = check_disc(disc.path());
    bool found = false;
    // One damage can bring about several faults, so the expected one may stand anywhere in the
    // list.
    for (const auto& f : check.faults)
      found = found || (f.file == c.file && f.where.find(c.where) != std::string::npos &&
                        f.what.find(c.what) != std::string::npos);
    EXPECT_TRUE(found) << c.name << ": " << check.faults.size() << " faults, first: "
                       << (check.faults.empty() ? "" : check.faults[0].where + ": " + check.faults[0].what);
    std::string out;
    // The program's other files are not on this disc, so the status would be 1 in any case. The
    // two text searches show that the catalogue's fault is printed.
    EXPECT_EQ(run(disc_check, {"check", disc.path().string()}, &out), 1) << c.name;
    EXPECT_NE(out.find(c.file + ": "), std::string::npos) << out;
    EXPECT_NE(out.find(c.what), std::string::npos) << out;
  }
}

TEST(DiscSearchTool, PrintsTheOutcomeAndTheBooksInResultOrder) {
  Disc disc(testdisc::five_books());
  std::string out;
  // The lower-case word finds both WINDOW and WINDOWS, so case does not matter and the start of a
  // key is enough. Book 1 comes before book 0: results are not in record order.
  ASSERT_EQ(run(disc_search, {"search", disc.path().string(), "--title", "window"}, &out), 0);
  EXPECT_EQ(out,
            "outcome 0: books found, 2 books\n"
            "    1 0000000020 THE WINDOW\n"
            "    0 0000000011 WINDOWS PROGRAMMING\n");
  // SMITH also wrote book 3 and JONES book 4, so the single book shows that both authors have to
  // match.
  ASSERT_EQ(run(disc_search,
                {"search", disc.path().string(), "--author", "smith", "--author", "jones", "--subject", "COMP"}, &out),
            0);
  EXPECT_EQ(out, "outcome 0: books found, 1 book\n    0 0000000011 WINDOWS PROGRAMMING\n");
  ASSERT_EQ(run(disc_search, {"search", disc.path().string(), "--subject", "COMP", "--since", "93"}, &out), 0);
  EXPECT_EQ(out,
            "outcome 0: books found, 2 books\n    2 0000000039 PROGRAMMING IN C\n    3 0000000047 DOS 3.1 GUIDE\n");
  ASSERT_EQ(run(disc_search, {"search", disc.path().string(), "--series", "computer", "--isbn", "0000000055"}, &out),
            0);
  EXPECT_EQ(out, "outcome 0: books found, 1 book\n    4 0000000055 ROLLS-ROYCE ENGINES\n");
  // A since-year only narrows other criteria and alone counts as none. The status is still 0,
  // because the search itself ran.
  ASSERT_EQ(run(disc_search, {"search", disc.path().string(), "--since", "90"}, &out), 0);
  EXPECT_EQ(out, "outcome 2: no criterion entered, 0 books\n");
}

TEST(DiscSearchTool, RefusesBadArguments) {
  Disc disc(testdisc::five_books());
  const std::vector<std::vector<std::string>> cases = {
      {"search"},
      {"search", disc.path().string(), "--title"},
      {"search", disc.path().string(), "--colour", "red"},
      {"search", disc.path().string(), "--author", "A", "--author", "B", "--author", "C", "--author", "D"},
      {"search", (disc.path() / "nowhere").string(), "--title", "X"},
  };
  for (const auto& args : cases) EXPECT_EQ(run(disc_search, args), 2) << args.back();
  // A disc short of an index is refused even when the search asked for, here by title, names
  // another one.
  std::filesystem::remove(disc.file("ISBN.IND"));
  EXPECT_EQ(run(disc_search, {"search", disc.path().string(), "--title", "X"}), 2);
}

// The report goes to the console (standard output), moved to standard error where
// EXPECT_EXIT reads.
void search_with_report_on_stderr(std::string dir) {
  std::vector<std::string> args = {"search", std::move(dir), "--title", "WINDOW"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // Text still in the buffer is written to the old target before descriptor 1 is pointed at
  // standard error. EXPECT_EXIT runs this in a child process, so the parent keeps its own output.
  std::fflush(stdout);
  dup2(2, 1);
  disc_search(static_cast<int>(argv.size()), argv.data());
}

TEST(DiscSearchTool, ABrokenDiscEndsWithTheProgramsReport) {
  Disc disc(testdisc::five_books());
  patch(disc, "AZ09.IND", 0, "1.09");
  // The expected text is a regular expression, hence the escaped brackets and dots. The disc has
  // no LITERALS.LIT, which is why the error's wording is "Literal Not Found".
  EXPECT_EXIT(search_with_report_on_stderr(disc.path().string()), ::testing::ExitedWithCode(1),
              "An error has occurred in Shelfdex:\n\n  ERROR: Literal Not Found\n"
              "  Software version = \\[1\\.10\\]  Data file version = \\[1\\.09\\]");
}

TEST(DiscDumpTool, PrintsRecordsFieldByField) {
  Disc disc(testdisc::five_books());
  std::string out;
  ASSERT_EQ(run(disc_dump, {"dump", disc.path().string(), "3"}, &out), 0);
  for (const char* line : {"book 3\n", "  ISBN             0000000047\n", "  title            DOS 3.1 GUIDE\n",
                           "  authors          SMITH J\n", "  year             95\n", "  subject          'COMP'\n",
                           "  series           COMPUTER SERIES\n", "  synopsis         Every command.\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  ASSERT_EQ(run(disc_dump, {"dump", disc.path().string()}, &out), 0);
  EXPECT_NE(out.find("book 4\n"), std::string::npos);
  EXPECT_NE(out.find("  authors          JONES A; VAN DER BERG P\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  synopsis         (none)\n"), std::string::npos);
  // Books run from 0 to 4, so 5 is a valid number that this disc does not reach: status 1. No
  // 16-bit book number can be -1 or 70000, so those are refused as arguments.
  EXPECT_EQ(run(disc_dump, {"dump", disc.path().string(), "5"}), 1);
  EXPECT_EQ(run(disc_dump, {"dump", disc.path().string(), "-1"}), 2);
  EXPECT_EQ(run(disc_dump, {"dump", disc.path().string(), "70000"}), 2);
}

TEST(DiscDumpTool, FindsBooksByIsbnTenOrThirteenAndShowsTheFullYear) {
  std::vector<CatalogueBook> books = testdisc::five_books();
  books.push_back(testdisc::book("0306406152", "SIGNALS", {"SMITH J"}, "1995"));
  Disc disc(books);
  disc.write("SETTINGS.DAT", "YEAR_BASE=1930\n");
  std::string out;
  // 978-0-306-40615-7 is the ISBN-13 of 0306406152, book 5 (stored year 95, on this disc 2025).
  ASSERT_EQ(run(disc_dump, {"dump", disc.path().string(), "978-0-306-40615-7", "0000000020"}, &out), 0);
  EXPECT_NE(out.find("book 5\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  full year        2025\n"), std::string::npos) << out;
  EXPECT_NE(out.find("book 1\n"), std::string::npos) << out;
  EXPECT_EQ(run(disc_dump, {"dump", disc.path().string(), "0000000012"}, &out), 1);  // no such book
  EXPECT_EQ(run(disc_dump, {"dump", disc.path().string(), "9791030705065"}), 2);     // 979: no ISBN-10
}

TEST(DiscSearchTool, TakesAnIsbnThirteenAndASinceYearOfFourDigits) {
  std::vector<CatalogueBook> books = testdisc::five_books();
  books.push_back(testdisc::book("0306406152", "SIGNALS", {"SMITH J"}, "1995"));
  Disc disc(books);
  std::string out;
  ASSERT_EQ(run(disc_search, {"search", disc.path().string(), "--isbn", "978-0-306-40615-7"}, &out), 0);
  EXPECT_EQ(out, "outcome 0: books found, 1 book\n    5 0306406152 SIGNALS\n");
  ASSERT_EQ(run(disc_search, {"search", disc.path().string(), "--subject", "COMP", "--since", "1993"}, &out), 0);
  EXPECT_EQ(out,
            "outcome 0: books found, 2 books\n    2 0000000039 PROGRAMMING IN C\n    3 0000000047 DOS 3.1 GUIDE\n");
  // With the default base 2005 is refused as an argument, not answered with an empty result.
  EXPECT_EQ(run(disc_search, {"search", disc.path().string(), "--subject", "COMP", "--since", "2005"}), 2);
  // On a disc of base 1930 the stored 92 is 2022: 2023 leaves the books of 00 and 95 (2025).
  disc.write("SETTINGS.DAT", "YEAR_BASE=1930\n");
  ASSERT_EQ(run(disc_search, {"search", disc.path().string(), "--subject", "COMP", "--since", "2023"}, &out), 0);
  EXPECT_EQ(out,
            "outcome 0: books found, 2 books\n    2 0000000039 PROGRAMMING IN C\n    3 0000000047 DOS 3.1 GUIDE\n");
  // Two digits are taken as a calendar year, not as the stored value: with base 1930, 23 means
  // 2023. Read as stored it would be 1953 and would let book 0 of 2022 through.
  ASSERT_EQ(run(disc_search, {"search", disc.path().string(), "--subject", "COMP", "--since", "23"}, &out), 0);
  EXPECT_EQ(out,
            "outcome 0: books found, 2 books\n    2 0000000039 PROGRAMMING IN C\n    3 0000000047 DOS 3.1 GUIDE\n");
  EXPECT_EQ(run(disc_search, {"search", disc.path().string(), "--isbn", "9791030705065"}), 2);
  // The commands run in this process and DiscSetup outlives the test, so the base goes back to its
  // default for the tests that follow.
  DiscSetup.year_base = YEAR_BASE_DEFAULT;
}

}  // namespace
