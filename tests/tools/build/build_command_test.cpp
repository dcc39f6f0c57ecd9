// The command line of shelfdex-disc build: its options, errors and summary.
#include <gtest/gtest.h>

#include "commands.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct CommandRun {
  int code;
  std::string out, err;
};

// Calls disc_build in this process with an argv like the one main gets, "build" first. The
// pointers in argv point into the strings of args, so args must be complete before the loop and
// stay unchanged until the call returns.
CommandRun run(std::vector<std::string> args) {
  args.insert(args.begin(), "build");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // gtest allows one capture of a stream at a time, so both captures started here must be ended by
  // their GetCaptured calls before the next run.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = disc_build(static_cast<int>(argv.size()), argv.data());
  CommandRun r{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  return r;
}

const char* const BOOKS =
    "isbn,title,authors,edition,cover,price_gbp,price_dem,price_usd,month,year,subject,pages,illustrations,series,"
    "level,synopsis\n"
    "0853120145,Programming Windows,HARTLEY G.M.,2,PBK,27.95,79.00,44.95,3,1993,CPRG,684,,,,A synopsis.\n"
    "9791030705065,No ISBN-10,SMITH J.,,,,,,,2001,CPRG,,,,,\n";

TEST(BuildCommand, BuildsADiscAndSummarisesEveryRecord) {
  testsupport::TempDir t;
  t.write("books.csv", BOOKS);
  t.write("subjects.csv", "code,name\nCPRG,Programming\n");
  CommandRun r = run({"--out", (t / "disc").string(), "--csv", (t / "books.csv").string(), "--subjects",
                      (t / "subjects.csv").string(), "--report", (t / "report.txt").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("records read: 2 = written 1 + skipped 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("record skipped: 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 books written"), std::string::npos) << r.out;
  // The one book written takes a single 492-byte record; the skipped one takes no space.
  EXPECT_EQ(fs::file_size(t / "disc/BOOK.DAT"), 492u);
  EXPECT_NE(testsupport::read_file(t / "report.txt").find("books.csv line 3: skipped, ISBN 9791030705065 begins 979"),
            std::string::npos);
}

TEST(BuildCommand, ContactAndFaxGoIntoTheDiscSettings) {
  testsupport::TempDir t;
  t.write("books.csv", BOOKS);
  t.write("subjects.csv", "code,name\nCPRG,Programming\n");
  // Each call builds into the same disc directory, so a build meets the files that the one before
  // it left there.
  auto build = [&](std::vector<std::string> more) {
    std::vector<std::string> args = {"--out", (t / "disc").string(), "--csv", (t / "books.csv").string(),
                                     "--subjects", (t / "subjects.csv").string()};
    args.insert(args.end(), more.begin(), more.end());
    return run(args).code;
  };
  ASSERT_EQ(build({}), 0);
  EXPECT_FALSE(fs::exists(t / "disc/DISC.CFG")) << "without the options the program's own values stand";
  ASSERT_EQ(build({"--contact", "Jürgen Maaß", "--fax", "+49 30 1234"}), 0);
  std::string cfg = testsupport::read_file(t / "disc/DISC.CFG");
  // Each letter outside ASCII ends up as one byte: 0x81 for ü and 0xE1 for ß.
  EXPECT_NE(cfg.find("CONTACT=J\x81rgen Maa\xE1\r\n"), std::string::npos) << cfg;  // in CP437
  EXPECT_NE(cfg.find("FAX=+49 30 1234\r\n"), std::string::npos) << cfg;
  // A later build without the options keeps the settings the disc has.
  ASSERT_EQ(build({}), 0);
  EXPECT_EQ(testsupport::read_file(t / "disc/DISC.CFG"), cfg);
}

// A feed of one product with just an identifier and a subject. ProductIDType 02 marks an ISBN-10
// in ONIX. The arguments go in unescaped, so they must hold no markup characters.
std::string onix_feed(const char* isbn, const char* bic) {
  return std::string(
             "<?xml version=\"1.0\"?><ONIXMessage><Product><ProductIdentifier><ProductIDType>02</ProductIDType>"
             "<IDValue>") +
         isbn + "</IDValue></ProductIdentifier><BICMainSubject>" + bic + "</BICMainSubject></Product></ONIXMessage>";
}

TEST(BuildCommand, SeveralFeedsMakeOneDisc) {
  testsupport::TempDir t;
  t.write("a.xml", onix_feed("0306406152", "UM"));
  t.write("b.xml", onix_feed("085312017X", "FA"));
  t.write("subjects.csv", "code,name\nCOMP,Computing\n");
  CommandRun r = run({"--out", (t / "disc").string(), "--onix", (t / "a.xml").string(), (t / "b.xml").string(),
                      "--subjects", (t / "subjects.csv").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("records read: 2 = written 2 + skipped 0"), std::string::npos) << r.out;
  // The UM book is filed under COMP and the FA book under FICT. subjects.csv names only COMP, so
  // the name Fiction does not come from that file.
  EXPECT_EQ(testsupport::read_file(t / "disc/SUBJECT.DAT"), "COMPComputing\nFICTFiction\n");
}

TEST(BuildCommand, AGoodbooksFileIsKnownByItsHeader) {
  testsupport::TempDir t;
  t.write("books.csv",
          "book_id,goodreads_book_id,best_book_id,work_id,books_count,isbn,isbn13,authors,original_publication_year,"
          "original_title,title\n1,1,1,1,1,306406152,,Kate Morton,1994.0,x,The Garden\n");
  CommandRun r = run({"--out", (t / "disc").string(), "--csv", (t / "books.csv").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  // The file gives the ISBN as 306406152, nine digits; the lost leading zero is put back to make
  // the ten that open the record. No --format is passed, so the column names alone select the
  // reader.
  EXPECT_EQ(testsupport::read_file(t / "disc/BOOK.DAT").substr(0, 10), "0306406152");
}

// Exit code 2 goes with a command line that is refused, 1 with a file that cannot be read and 0
// with help. An empty says matches whatever was printed, since find("") returns 0.
TEST(BuildCommand, UsageErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {{"--help"}, 0, ""},
      {{"--csv", "b.csv", "--subjects", "s.csv"}, 2, "--out DIR is required"},
      {{"--out", "d"}, 2, "exactly one of"},
      {{"--out", "d", "--csv", "b.csv", "--onix", "f.xml"}, 2, "exactly one of"},
      {{"--out", "d", "--frobnicate"}, 2, "unknown argument '--frobnicate'"},
      {{"--out", "d", "--onix"}, 2, "--onix needs at least one feed"},
      {{"--out", "d", "--csv", "missing-books.csv", "--subjects", "s.csv"}, 1, "cannot read missing-books.csv"},
      {{"--out", "d", "--csv", "b.csv", "--format", "xml"}, 2, "--format is csv or goodbooks"},
      {{"--out", "d", "--contact", std::string(48, 'x')}, 2, "--contact needs a name of at most 47"},
      {{"--out", "d", "--fax"}, 2, "--fax needs a number of at most 20"},
  };
  for (const auto& c : cases) {
    CommandRun r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back();
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // The usage text goes to stdout, which the loop above does not look at.
  EXPECT_NE(run({"--help"}).out.find("usage: shelfdex-disc build"), std::string::npos);
}

TEST(BuildCommand, ALimitPassedStopsTheBuildWithTheBucketNamed) {
  testsupport::TempDir t;
  std::string books =
      "isbn,title,authors,edition,cover,price_gbp,price_dem,price_usd,month,year,subject,pages,illustrations,series,"
      "level,synopsis\n";
  // SMITH1000 to SMITH5999 are 5000 different surnames that all fall into bucket S; 70,000 bytes
  // is 14 for each. The repeated ISBN does not get a record skipped.
  for (int i = 0; i < 5000; ++i) books += "0306406152,Book,SMITH" + std::to_string(1000 + i) + ",,,,,,,,CPRG,,,,,\n";
  t.write("books.csv", books);
  t.write("subjects.csv", "code,name\nCPRG,Programming\n");
  CommandRun r = run({"--out", (t / "disc").string(), "--csv", (t / "books.csv").string(), "--subjects",
                      (t / "subjects.csv").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("SURNAME.IND bucket S would be 70,000 bytes"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("records read: 5,000 (skipped 0); the build stopped, no book was written"), std::string::npos)
      << r.out;
  EXPECT_FALSE(fs::exists(t / "disc"));
}

TEST(BuildCommand, AFailedBuildSaysSoAndChangesNothing) {
  testsupport::TempDir t;
  t.write("books.csv", "isbn,title\n");
  t.write("subjects.csv", "code,name\n");
  t.write("disc/BOOK.DAT", "old");
  CommandRun r = run({"--out", (t / "disc").string(), "--csv", (t / "books.csv").string(), "--subjects",
                      (t / "subjects.csv").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("stopped"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("not the 16 columns"), std::string::npos) << r.err;
  // The header has 2 columns where 16 are needed, and the stop comes before the BOOK.DAT already
  // there is touched.
  EXPECT_EQ(testsupport::read_file(t / "disc/BOOK.DAT"), "old");
}

}  // namespace
