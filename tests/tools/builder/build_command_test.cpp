// The command line of shelfdex-disc build: its options, errors and summary.
#include <gtest/gtest.h>

#include <fstream>

#include "commands.h"
#include "disc_check.h"
#include "program_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct CommandRun {
  int code;
  std::string out, err;
};

// args is taken by value, so the tests can pass a braced list and "build" can be put in front
// without changing the caller's copy. argv holds pointers into those strings: adding to args after
// the loop could move them and leave argv dangling.
CommandRun run(std::vector<std::string> args) {
  args.insert(args.begin(), "build");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = disc_build(static_cast<int>(argv.size()), argv.data());
  // The braces evaluate from left to right, and both captures end here whatever the exit code was,
  // which leaves the streams free for the next run of the same test.
  CommandRun r{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  return r;
}

// The first record has an ISBN-10 and is written; the second has only a 979 number, which cannot
// be turned into one, and is skipped. Tests that need just the header row cut it off at the first
// line end.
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
  EXPECT_NE(r.out.find("1 book written"), std::string::npos) << r.out;
  // 492 bytes is one book record, so the skipped book has left nothing in the file.
  EXPECT_EQ(fs::file_size(t / "disc/BOOK.DAT"), 492u);
  EXPECT_NE(testsupport::read_file(t / "report.txt").find("books.csv line 3: skipped, ISBN 9791030705065 begins 979"),
            std::string::npos);
}

TEST(BuildCommand, ContactAndFaxGoIntoTheDiscSettings) {
  testsupport::TempDir t;
  t.write("books.csv", BOOKS);
  t.write("subjects.csv", "code,name\nCPRG,Programming\n");
  auto build = [&](std::vector<std::string> more) {
    // --catalogue-only keeps the program's files out of the disc. Without it a template's
    // SETTINGS.DAT could be copied in, and the check that no settings file exists after a plain
    // build would depend on whether a demo disc was built.
    std::vector<std::string> args = {"--out",           (t / "disc").string(),
                                     "--csv",           (t / "books.csv").string(),
                                     "--subjects",      (t / "subjects.csv").string(),
                                     "--catalogue-only"};
    args.insert(args.end(), more.begin(), more.end());
    return run(args).code;
  };
  ASSERT_EQ(build({}), 0);
  EXPECT_FALSE(fs::exists(t / "disc/SETTINGS.DAT")) << "without the options the program's own values stand";
  ASSERT_EQ(build({"--contact", "Jürgen Maaß", "--fax", "+49 30 1234"}), 0);
  std::string settings = testsupport::read_file(t / "disc/SETTINGS.DAT");
  // Giving a contact or a fax creates the file, and the year base is then written as well,
  // although no option set it. The comparison is of the whole file, so the order of the lines
  // counts too.
  EXPECT_EQ(settings, "YEAR_BASE=1900\nCONTACT=J\x81rgen Maa\xE1\nFAX=+49 30 1234\n");  // in CP437
  // A later build without the options keeps the settings the disc has.
  ASSERT_EQ(build({}), 0);
  EXPECT_EQ(testsupport::read_file(t / "disc/SETTINGS.DAT"), settings);
  // Each option replaces its own line; the disc's other lines and line ends stay.
  t.write("disc/SETTINGS.DAT", "# ours\r\nFAX=1\r\nNEWER_KEY=x\r\n");
  // The file has no YEAR_BASE or CONTACT line, so both are added at the end, with the CRLF line
  // ends the file already uses. FAX=1 stays because --fax is not given, and the unknown NEWER_KEY
  // is carried over.
  ASSERT_EQ(build({"--contact", "A. N. Other", "--year-base", "1930"}), 0);
  EXPECT_EQ(testsupport::read_file(t / "disc/SETTINGS.DAT"),
            "# ours\r\nFAX=1\r\nNEWER_KEY=x\r\nYEAR_BASE=1930\r\nCONTACT=A. N. Other\r\n");
}

// The product has no title, price or date, so the tests that use it also show that a book with
// only an identifier and a subject is written. ProductIDType 02 is the ONIX code for an ISBN-10.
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
  // One --onix takes both paths that follow it, and the record counts in the summary are for the
  // two feeds together.
  CommandRun r = run({"--out", (t / "disc").string(), "--onix", (t / "a.xml").string(), (t / "b.xml").string(),
                      "--subjects", (t / "subjects.csv").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("records read: 2 = written 2 + skipped 0"), std::string::npos) << r.out;
  // FICT is listed with its name although subjects.csv has a row for COMP only.
  EXPECT_EQ(testsupport::read_file(t / "disc/SUBJECT.DAT"), "COMPComputing\nFICTFiction\n");
}

TEST(BuildCommand, AGoodbooksFileIsKnownByItsHeader) {
  testsupport::TempDir t;
  t.write("books.csv",
          "book_id,goodreads_book_id,best_book_id,work_id,books_count,isbn,isbn13,authors,original_publication_year,"
          "original_title,title\n1,1,1,1,1,306406152,,Kate Morton,1994.0,x,The Garden\n");
  CommandRun r = run({"--out", (t / "disc").string(), "--csv", (t / "books.csv").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  // The isbn column holds 306406152 without its leading zero; the record has to begin with all ten
  // characters.
  EXPECT_EQ(testsupport::read_file(t / "disc/BOOK.DAT").substr(0, 10), "0306406152");
}

// The exit codes separate two kinds of failure: 2 for arguments that are refused and 1 for a run
// that fails, here on a missing file. The contact of 48 characters is one over the 47 allowed.
TEST(BuildCommand, UsageErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  // clang-format off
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
  // clang-format on
  for (const auto& c : cases) {
    CommandRun r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back();
    // For --help the expected text is empty, which find locates at 0, so that row checks only the
    // exit code; its output on stdout is checked after the loop.
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_NE(run({"--help"}).out.find("usage: shelfdex-disc build"), std::string::npos);
}

TEST(BuildCommand, ALimitPassedStopsTheBuildWithTheBucketNamed) {
  testsupport::TempDir t;
  std::string books =
      "isbn,title,authors,edition,cover,price_gbp,price_dem,price_usd,month,year,subject,pages,illustrations,series,"
      "level,synopsis\n";
  // The limit is on one bucket, not on the number of books: 5000 different surnames starting with
  // S need 14 bytes each, which makes the 70,000 in the message.
  for (int i = 0; i < 5000; ++i) books += "0306406152,Book,SMITH" + std::to_string(1000 + i) + ",,,,,,,,CPRG,,,,,\n";
  t.write("books.csv", books);
  t.write("subjects.csv", "code,name\nCPRG,Programming\n");
  CommandRun r = run({"--out", (t / "disc").string(), "--csv", (t / "books.csv").string(), "--subjects",
                      (t / "subjects.csv").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("SURNAME.IND bucket S would be 70,000 bytes"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("records read: 5,000 (skipped 0); the build stopped, no book was written"), std::string::npos)
      << r.out;
  // The temporary directory held no disc before, and the stopped build must not leave even an
  // empty one.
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
  EXPECT_EQ(testsupport::read_file(t / "disc/BOOK.DAT"), "old");

  // a quote left open swallows every row after it: the build stops, naming the line
  std::string rows = std::string(BOOKS).substr(0, std::string(BOOKS).find('\n') + 1) +
                     "0853120145,\"Open,HARTLEY G.M.,,,,,,,,CPRG,,,,,\n";
  for (int i = 0; i < 500; ++i) rows += "0853120145,Row,HARTLEY G.M.,,,,,,,,CPRG,,,,,\n";
  t.write("books.csv", rows);
  t.write("subjects.csv", "code,name\nCPRG,Programming\n");
  r = run({"--out", (t / "disc").string(), "--csv", (t / "books.csv").string(), "--subjects",
           (t / "subjects.csv").string(), "--catalogue-only"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("line 2: a quoted field opened on this line is not closed"), std::string::npos) << r.err;
  EXPECT_EQ(testsupport::read_file(t / "disc/BOOK.DAT"), "old");
}

// The feed has one price without a currency code and one in AUD. With no options neither is used
// and the book counts as having no price; with them 12.95 is read as pounds and 29.99 is taken as
// the dollar price.
TEST(BuildCommand, OnixCurrencyAndTextChoicesAreTakenAndStated) {
  testsupport::TempDir t;
  t.write("feed.xml",
          "<ONIXMessage><Header/><Product><ProductIdentifier><ProductIDType>02</ProductIDType><IDValue>0306406152"
          "</IDValue></ProductIdentifier><OtherText><TextTypeCode>07</TextTypeCode><Text>Praise.</Text></OtherText>"
          "<SupplyDetail><Price><PriceAmount>12.95</PriceAmount></Price><Price><PriceAmount>29.99</PriceAmount>"
          "<CurrencyCode>AUD</CurrencyCode></Price></SupplyDetail></Product></ONIXMessage>");
  auto build = [&](std::vector<std::string> more) {
    std::vector<std::string> args = {"--out", (t / "disc").string(), "--onix", (t / "feed.xml").string(),
                                     "--catalogue-only"};
    args.insert(args.end(), more.begin(), more.end());
    return run(args);
  };
  CommandRun r = build({});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("prices: 1 book without a price"), std::string::npos) << r.out;
  r = build({"--default-currency", "GBP", "--dollar-prices", "AUD", "--synopsis-types", "01,07"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("prices: 1 book priced"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("read as GBP (--default-currency)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the feed's AUD prices (--dollar-prices), not converted"), std::string::npos) << r.out;
  std::string book = testsupport::read_file(t / "disc/BOOK.DAT");
  // The amounts stand in BOOK.DAT as they were in the feed, padded with spaces on the right, here
  // three after five characters.
  EXPECT_NE(book.find("12.95   "), std::string::npos);
  EXPECT_NE(book.find("29.99   "), std::string::npos);
  EXPECT_NE(testsupport::read_file(t / "disc/SYNOPSIS.DAT").find("Praise."), std::string::npos);

  // clang-format off
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"--default-currency", "pounds"}, "three capital letters"},
      {{"--dollar-prices", "EUR"}, "USD, AUD, CAD or NZD"},
      {{"--synopsis-types", "1,07"}, "two digits"},
  };
  // clang-format on
  for (const auto& [args, says] : refused) {
    // Each value breaks one rule: "pounds" is not three capitals, EUR is not one of the four
    // dollar currencies, and the "1" in "1,07" has a single digit, which refuses the list although
    // 07 is well formed. These are usage errors, so the code is 2.
    r = build(args);
    EXPECT_EQ(r.code, 2) << says;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }
}

}  // namespace

namespace {

// SHELFDEX_BINARY_DIR has to be defined as a string by the build. This disc is also the template
// that a build uses when neither --template nor --catalogue-only is given, so tests compare copied
// files with it.
const fs::path DEMO = fs::path(SHELFDEX_BINARY_DIR) / "disc";

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so from a helper
// function it would leave only the helper and the test would carry on.
#define SKIP_WITHOUT_DEMO_DISC() \
  if (!fs::exists(DEMO / "LITERALS.LIT")) GTEST_SKIP() << "the demo disc is not built at " << DEMO

// An ONIX 3.0 product whose title is "Book " and its ISBN, so each book has its own title.
// ProductIDType 15 marks an ISBN-13. An empty year gives an empty Date element, a book with no
// known year. The arguments are not escaped.
std::string product(const std::string& isbn13, const std::string& year, const std::string& publisher = "Kestrel") {
  return "<Product><ProductIdentifier><ProductIDType>15</ProductIDType><IDValue>" + isbn13 +
         "</IDValue></ProductIdentifier><DescriptiveDetail><TitleDetail><TitleType>01</TitleType><TitleElement>"
         "<TitleElementLevel>01</TitleElementLevel><TitleText>Book " +
         isbn13 +
         "</TitleText></TitleElement></TitleDetail></DescriptiveDetail><PublishingDetail><Publisher>"
         "<PublishingRole>01</PublishingRole><PublisherName>" +
         publisher + "</PublisherName></Publisher><PublishingDate><PublishingDateRole>01</PublishingDateRole><Date>" +
         year + "</Date></PublishingDate></PublishingDetail></Product>";
}

// The text after the products must stay "\n</ONIXMessage>\n": the test with too many books steps
// back over exactly that ending to put its products in.
std::string message(const std::string& products) {
  return "<?xml version=\"1.0\"?>\n<ONIXMessage release=\"3.0\"><Header><Sender><SenderName>S</SenderName></Sender>"
         "</Header>\n" +
         products + "\n</ONIXMessage>\n";
}

// The ISBN-13 of 978 and nine digits, with its check digit.
std::string isbn13(int n) {
  // Adding n to 100000000 keeps nine digits for n from 0 to 899999999, and different n give
  // different numbers. For n = 1 the twelve digits are 978100000001.
  std::string s = "978" + std::to_string(100000000 + n).substr(0, 9);
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (i % 2 ? 3 : 1) * (s[i] - '0');
  // For n = 1 the weighted sum is 9 + 21 + 8 + 3 + 3 = 44, so the check digit is 10 - 4 = 6 and
  // the result 9781000000016. The outer % 10 turns the 10 of a sum ending in 0 into the digit 0.
  return s + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// A build with no template option must give a complete disc: the catalogue made from the feed plus
// the program's files, which both checkers accept without a complaint.
TEST(BuildCommand, TheDiscBuiltRunsAndChecksWholeWithTheTemplatesFiles) {
  SKIP_WITHOUT_DEMO_DISC();
  testsupport::TempDir t;
  t.write("feed.xml", message(product(isbn13(1), "2021") + product(isbn13(2), "1995")));
  CommandRun r = run({"--out", (t / "disc").string(), "--onix", (t / "feed.xml").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* name : PROGRAM_FILES) EXPECT_TRUE(fs::exists(t / "disc" / name)) << name;
  EXPECT_EQ(testsupport::read_file(t / "disc/TEXT.TXT"), testsupport::read_file(DEMO / "TEXT.TXT"));
  EXPECT_TRUE(check_disc(t / "disc").faults.empty());
  EXPECT_TRUE(check_program_files(t / "disc").empty());
  // Books of this century: the window ends at the latest year, 2021. The template's
  // settings (its contact and fax) stay beside the base.
  std::string demo_settings = testsupport::read_file(DEMO / "SETTINGS.DAT");
  // The base is 99 years before the latest book, 2021 - 99 = 1922, and is added after the
  // template's own lines.
  EXPECT_EQ(testsupport::read_file(t / "disc/SETTINGS.DAT"), demo_settings + "YEAR_BASE=1922\n");
  EXPECT_NE(r.out.find("years: base 1922, so 1923 to 2021 are kept; 0 books of other years"), std::string::npos)
      << r.out;
  // Bytes 344 and 345 of a record hold the year as its distance from the base: 2021 - 1922 = 99
  // and 1995 - 1922 = 73. The second record starts at 492.
  EXPECT_EQ(testsupport::read_file(t / "disc/BOOK.DAT").substr(344, 2), "99");        // 2021
  EXPECT_EQ(testsupport::read_file(t / "disc/BOOK.DAT").substr(492 + 344, 2), "73");  // 1995
  EXPECT_NE(r.out.find("2 books written"), std::string::npos) << r.out;
}

TEST(BuildCommand, ADiscsOwnFilesStayAndAnExplicitTemplateReplacesThem) {
  SKIP_WITHOUT_DEMO_DISC();
  testsupport::TempDir t;
  t.write("feed.xml", message(product(isbn13(1), "1994")));
  t.write("disc/TEXT.TXT", "0100\nOwn pages\n$$$$\n");
  t.write("disc/SETTINGS.DAT", "# ours\nYEAR_BASE=1950\n");
  // Without --template only files that the disc lacks are filled in: TEXT.TXT is kept and
  // LITERALS.LIT arrives. The YEAR_BASE line is rewritten in place to the base worked out for this
  // feed, so the 1950 set earlier does not hold.
  CommandRun r = run({"--out", (t / "disc").string(), "--onix", (t / "feed.xml").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(testsupport::read_file(t / "disc/TEXT.TXT"), "0100\nOwn pages\n$$$$\n");
  EXPECT_EQ(testsupport::read_file(t / "disc/SETTINGS.DAT"), "# ours\nYEAR_BASE=1900\n");  // only the base set
  EXPECT_TRUE(fs::exists(t / "disc/LITERALS.LIT"));
  // Naming a template, even the same one, makes its files win over those on the disc. With the
  // base given as 1930, the year 1994 is stored as 1994 - 1930 = 64.
  r = run({"--out", (t / "disc").string(), "--onix", (t / "feed.xml").string(), "--template", DEMO.string(),
           "--year-base", "1930"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(testsupport::read_file(t / "disc/TEXT.TXT"), testsupport::read_file(DEMO / "TEXT.TXT"));
  EXPECT_EQ(testsupport::read_file(t / "disc/BOOK.DAT").substr(344, 2), "64");
}

// A link in the template may only lead to a regular file inside it. The cases are a file beside
// the template, a device that can be read without end, and a directory that is inside but is no
// file.
TEST(BuildCommand, ATemplateLinkThatLeavesItOrNamesNoFileIsRefusedByName) {
  SKIP_WITHOUT_DEMO_DISC();
  testsupport::TempDir t;
  t.write("feed.xml", message(product(isbn13(1), "1994")));
  t.write("secret", "not for a disc");
  const struct {
    const char* link;
    fs::path target;
    const char* says;
    // clang-format off
  } cases[] = {
      {"PASSWD.TXT", t / "secret", ", outside the template"},
      {"ZERO.DAT", "/dev/zero", "/dev/zero, outside the template"},
      {"SUB.TXT", t / "template/sub", "sub, which is not a file"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // The template is copied afresh for each case, so that it holds one bad link at a time and the
    // message can only be about that one. The last copy outlives the loop and is used again below,
    // once its link is removed.
    fs::remove_all(t / "template");
    fs::copy(DEMO, t / "template");
    fs::create_directory(t / "template/sub");
    fs::create_symlink(c.target, t / "template" / c.link);
    CommandRun r = run(
        {"--out", (t / "disc").string(), "--onix", (t / "feed.xml").string(), "--template", (t / "template").string()});
    EXPECT_EQ(r.code, 1) << c.link;
    EXPECT_NE(r.err.find(std::string("the template's ") + c.link + " is a link to"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // No case may create the disc directory, which also means that the next case starts without
    // one.
    EXPECT_FALSE(fs::exists(t / "disc"));
  }
  // a link to a file of the template itself is that file
  fs::remove(t / "template/SUB.TXT");
  fs::create_symlink(t / "template/OFL.TXT", t / "template/FONTLICENCE.TXT");
  CommandRun r = run(
      {"--out", (t / "disc").string(), "--onix", (t / "feed.xml").string(), "--template", (t / "template").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // The disc must get the contents of the file and not the link, which would point back into the
  // template's directory.
  EXPECT_FALSE(fs::is_symlink(t / "disc/FONTLICENCE.TXT"));
  EXPECT_EQ(testsupport::read_file(t / "disc/FONTLICENCE.TXT"), testsupport::read_file(DEMO / "OFL.TXT"));
}

TEST(BuildCommand, ATemplateThatDoesNotRunIsRefusedBeforeAnythingIsWritten) {
  SKIP_WITHOUT_DEMO_DISC();
  testsupport::TempDir t;
  t.write("feed.xml", message(product(isbn13(1), "1994")));
  fs::copy(DEMO, t / "template");
  // DIALOG.16P is overwritten with text that is no font. Its presence is therefore not enough: the
  // contents are examined, and before the disc directory is made.
  t.write("template/DIALOG.16P", "no font");
  CommandRun r = run(
      {"--out", (t / "disc").string(), "--onix", (t / "feed.xml").string(), "--template", (t / "template").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("is not a disc the program runs on: DIALOG.16P"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(t / "disc"));
  // With --catalogue-only no template is needed, so the same feed builds, and the disc gets none
  // of the program's files.
  r = run({"--out", (t / "disc").string(), "--onix", (t / "feed.xml").string(), "--catalogue-only"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(fs::exists(t / "disc/LITERALS.LIT"));
}

TEST(BuildCommand, AFeedOfTheWrongKindIsNamedInOneLineBeforeAnyRecord) {
  testsupport::TempDir t;
  t.write("books.csv", BOOKS);
  t.write("feed.xml", message(product(isbn13(1), "1994")));
  t.write("empty.xml", "");
  t.write("blank.csv", " \n\n");
  // The length is given because the bytes include zeros, at the first of which a string made from
  // the bare literal would end.
  t.write("packed.xml", std::string("\x1F\x8B\x08\0\0\0\0\0", 8) + "gzip");
  // Ten bytes: two of byte order mark, then the four letters of "isbn" at two bytes each.
  t.write("utf16.csv", std::string("\xFF\xFE"
                                   "i\0s\0b\0n\0",
                                   10));
  struct Case {
    std::vector<std::string> args;
    const char* says;
    // clang-format off
  } const cases[] = {
      {{"--onix", "books.csv"}, "books.csv is not an ONIX feed: it looks like a CSV file (first line 'isbn,title,"},
      {{"--goodbooks", "feed.xml"}, "feed.xml is not a CSV file: it looks like XML (its root element: ONIXMessage)"},
      {{"--csv", "feed.xml", "--subjects", "books.csv"}, "feed.xml is not a CSV file: it looks like XML"},
      {{"--onix", "empty.xml"}, "empty.xml is empty"},
      {{"--csv", "blank.csv", "--subjects", "books.csv"}, "blank.csv holds only white space"},
      {{"--onix", "packed.xml"}, "packed.xml is not text in any encoding this tool reads"},
      {{"--csv", "utf16.csv", "--subjects", "books.csv"}, "utf16.csv is UTF-16 text"},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--out", (t / "disc").string(), "--catalogue-only"};
    // Arguments with a dot are file names and get the temporary directory in front; the options
    // have no dot and pass as they are. A new option with a dot in its value would be taken for a
    // file.
    for (const auto& a : c.args) args.push_back(a.find('.') != std::string::npos ? (t / a).string() : a);
    CommandRun r = run(args);
    EXPECT_EQ(r.code, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.says;  // no record was read, no summary
  }
}

// Publisher names match on a part and without regard to case, so KESTREL fits books 1, 3 and 4.
// --since 2002 then drops book 1, from 2001, and book 4, which has no year, and leaves one book of
// four.
TEST(BuildCommand, FiltersKeepPartOfAFeedAndABuildOfNoBookFails) {
  testsupport::TempDir t;
  t.write("feed.xml", message(product(isbn13(1), "2001", "Kestrel Books") + product(isbn13(2), "2015", "Harrier") +
                              product(isbn13(3), "2020", "kestrel press") + product(isbn13(4), "", "Kestrel")));
  auto build = [&](std::vector<std::string> filters) {
    std::vector<std::string> args = {"--out", (t / "disc").string(), "--catalogue-only", "--onix",
                                     (t / "feed.xml").string()};
    args.insert(args.end(), filters.begin(), filters.end());
    return run(args);
  };
  CommandRun r = build({"--publisher", "KESTREL", "--since", "2002"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("records read: 4 = written 1 + skipped 0 + left out by the filters 3"), std::string::npos)
      << r.out;
  EXPECT_EQ(testsupport::read_file(t / "disc/BOOK.DAT").substr(10, 9), "Book " + isbn13(3).substr(0, 4));
  // Books 1 and 2 pass, as 2015 itself is included. Book 3 is too late, and book 4 without a year
  // is left out by this limit as well.
  r = build({"--until", "2015"});
  EXPECT_NE(r.out.find("written 2 + skipped 0 + left out by the filters 2"), std::string::npos) << r.out;
  // Nothing passes: the earlier disc stays as it was.
  std::string before = testsupport::read_file(t / "disc/BOOK.DAT");
  r = build({"--publisher", "Osprey"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("stopped: no book passes the filters"), std::string::npos) << r.err;
  EXPECT_EQ(testsupport::read_file(t / "disc/BOOK.DAT"), before);
  // A feed without any product fails with a message of its own, distinct from the one for filters
  // that let nothing through.
  t.write("none.xml", message(""));
  r = run({"--out", (t / "disc").string(), "--catalogue-only", "--onix", (t / "none.xml").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no Product in it"), std::string::npos) << r.err;
  // The filters do not go with --csv. The code is 2, so the arguments are refused before b.csv,
  // which does not exist, could matter.
  EXPECT_EQ(run({"--out", "d", "--csv", "b.csv", "--publisher", "X"}).code, 2);
}

TEST(BuildCommand, MoreBooksThanADiscHoldsStopWithTheLimitAndTheFiltersNamed) {
  testsupport::TempDir t;
  {
    // The inner block closes the stream, which flushes it, before the build opens the file.
    std::ofstream feed(t / "big.xml");
    feed << message("");
    // Moves back over the closing tag, so that the first product overwrites it; a product is
    // longer than the tag, so nothing of it is left. The size is unsigned and is cast before it is
    // negated.
    feed.seekp(-static_cast<long>(std::string("\n</ONIXMessage>\n").size()), std::ios::end);
    // The loop includes 65536 and so writes 65,537 products, one more than a disc holds. Each has
    // an ISBN of its own.
    for (int i = 0; i <= 65536; ++i) feed << product(isbn13(i), "1994");
    feed << "\n</ONIXMessage>\n";
  }
  CommandRun r = run({"--out", (t / "disc").string(), "--catalogue-only", "--onix", (t / "big.xml").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("more than 65,536 books pass (the first 65,537 records read), and a disc holds at most "
                       "65,536; narrow them with --publisher, --imprint, --subject, --since or --until"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(t / "disc"));
}

}  // namespace
