// The book details screen run in the test's own process: on the demo disc after a search
// made with search_run (the list position set as the selection list leaves it on Enter),
// and on a copy of the demo disc whose book and synopsis files the test writes record by
// record, with lengths and values the disc builder would never write.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/app_globals.h"
#include "catalogue/catalogue_files.h"
#include "order/order.h"
#include "screens/current_book.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "search/search.h"
#include "settings/settings.h"
#include "support/demo_disc.h"
#include "support/screen_runner.h"
#include "ui/key_bar.h"
#include "ui/keyboard.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScreenRunner;

using Screen = std::vector<uint8_t>;

Screen screen() {
  const uint8_t* p = platform::machine().display().pixels();
  return {p, p + 640 * 480};
}

// Pixels that differ between two screens inside the rectangle.
int differing(const Screen& a, const Screen& b, const Rect& r) {
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) n += a[static_cast<size_t>(y * 640 + x)] != b[static_cast<size_t>(y * 640 + x)];
  return n;
}

// Below the foot of the heading: what a redraw after a dialog or viewer repaints.
constexpr Rect kBelowHeading = {112, 80, 597, 479};
constexpr Rect kSynopsisButton = key_grid_rect(1, 0);

// The F6 button with its shadow, or a white place where it would be.
bool synopsis_button_shown(const Screen& s) {
  for (int y = kSynopsisButton.y1; y <= kSynopsisButton.y2 + 3; ++y)
    for (int x = kSynopsisButton.x1; x <= kSynopsisButton.x2 + 3; ++x)
      if (s[static_cast<size_t>(y * 640 + x)] != 15) return true;
  return false;
}

// The dollar price's box (its sunken frame) or the bare panel face.
bool dollar_price_shown() { return ScreenRunner::pixel(506, 359) != 12 || ScreenRunner::pixel(540, 368) != 12; }

class BookDetails : public ::testing::Test {
 protected:
  void start(const fs::path& disc) { runner = std::make_unique<ScreenRunner>(disc); }
  void TearDown() override {
    runner.reset();
    result_books = nullptr;
    result_count = 0;
  }

  // A search by one surname, opened on the book at position.
  void search_author(const char* surname, int16_t position) {
    SearchCriteria criteria;
    search_clear_criteria(&criteria);
    std::memcpy(criteria.author[0], surname, std::strlen(surname));
    auto outcome = static_cast<SearchOutcome>(-1);  // search_run must set it
    search_run(&criteria, &result_books, &result_count, &outcome);
    ASSERT_EQ(outcome, SearchOutcome::FOUND);
    open_at(position);
  }
  void use_list(std::vector<BookNo>& books, int16_t position) {
    result_books = books.data();
    result_count = static_cast<uint16_t>(books.size());
    open_at(position);
  }
  static void open_at(int16_t position) {
    list_position = position;
    list_position_valid = 1;
  }
  // Runs the screen; the screen as it waited for each key goes to screens.
  bool run(const std::vector<int>& keys) {
    screens.clear();
    runner->keys().before_key = [this](size_t) { screens.push_back(screen()); };
    return runner->run(screen_book_details, keys);
  }
  void add_lines(int n) {
    for (int i = 0; i < n; ++i) order.lines[order.order_line_count++] = OrderLine{7, 1, 0, 0};
  }

  std::unique_ptr<ScreenRunner> runner;
  std::vector<Screen> screens;
};

class BookDetailsDemo : public BookDetails {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DEMO_DISC();
    start(demodisc::kDisc);
  }
};

// The demo disc's three books by Hargreaves: a long synopsis, none, a short one.
constexpr BookNo kHistory = 243, kHouseStyle = 313, kLetters = 314;
// Priced in no currency.
constexpr BookNo kUnpriced = 34;

TEST_F(BookDetailsDemo, StepKeysMoveOneBookOrToAnEndAndStopThere) {
  std::vector<BookNo> books = {40, 3, 17, 250, 8};
  struct Case {
    int16_t start;
    int key;
    int16_t shown;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {2, KEY_UP, 1},   {2, KEY_PGUP, 1}, {2, KEY_LEFT, 1},  {2, KEY_DOWN, 3},  {2, KEY_PGDN, 3},
      {2, KEY_RIGHT, 3}, {2, KEY_HOME, 0}, {2, KEY_END, 4},   {0, KEY_UP, 0},    {0, KEY_PGUP, 0},
      {0, KEY_LEFT, 0},  {0, KEY_HOME, 0}, {4, KEY_DOWN, 4},  {4, KEY_PGDN, 4},  {4, KEY_RIGHT, 4},
      {4, KEY_END, 4},   {2, 'x', 2},      {2, KEY_ENTER, 2}, {2, KEY_F2, 2},    {2, KEY_F8, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    use_list(books, c.start);
    ASSERT_TRUE(run({c.key, KEY_ESC})) << "key " << c.key;
    // Esc goes back to the list, which reopens on the book shown last.
    EXPECT_EQ(ScreenState, ScreenId::SelectionList);
    EXPECT_EQ(list_position, c.shown) << "from " << c.start << " key " << c.key;
    EXPECT_EQ(list_position_valid, 1);
    BookRecord shown;
    db_read_book(books[static_cast<size_t>(c.shown)], &shown);
    EXPECT_EQ(std::memcmp(&CurrentBook, &shown, sizeof shown), 0) << "from " << c.start << " key " << c.key;
    if (c.shown == c.start) {
      EXPECT_EQ(screens[1], screens[0]) << "a key that does nothing changes nothing";
    }
  }
}

TEST_F(BookDetailsDemo, SynopsisButtonAppearsAndGoesAsTheStepsCrossBooksWithAndWithout) {
  search_author("HARGREAVES", 1);
  ASSERT_EQ(result_count, 3);
  ASSERT_EQ(std::vector<BookNo>(result_books, result_books + 3),
            (std::vector<BookNo>{kHistory, kHouseStyle, kLetters}));
  // On the book without one: F6 is ignored; then to the first, back, to the last, back.
  ASSERT_TRUE(run({KEY_F6, KEY_LEFT, KEY_RIGHT, KEY_END, KEY_UP, KEY_ESC}));
  const std::vector<bool> shown = {false, false, true, false, true, false};
  ASSERT_EQ(screens.size(), shown.size());
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(synopsis_button_shown(screens[i]), shown[i]) << "before key " << i;
  EXPECT_EQ(screens[1], screens[0]);

  // Each book stepped to looks exactly as when the screen is entered on it.
  const std::vector<std::pair<size_t, int16_t>> stepped = {{2, 0}, {3, 1}, {4, 2}};
  const std::vector<Screen> walked = screens;
  for (auto [step, position] : stepped) {
    open_at(position);
    ASSERT_TRUE(run({KEY_ESC}));
    EXPECT_EQ(differing(walked[step], screens[0], {0, 0, 639, 479}), 0) << "book " << position;
  }
}

TEST_F(BookDetailsDemo, SynopsisInTheViewerThenTheScreenAsItWas) {
  std::vector<BookNo> books = {241};  // the longest synopsis of the demo disc
  use_list(books, 0);
  ASSERT_TRUE(run({KEY_F6, KEY_PGDN, KEY_PGDN, KEY_ESC, KEY_ESC}));
  // The record's stored length less its line end, the line end gone from the text.
  EXPECT_EQ(SynopsisLength, 4493);
  EXPECT_EQ(std::strlen(SynopsisText), SynopsisLength);
  EXPECT_EQ(SynopsisText[SynopsisLength - 1], '.');
  EXPECT_GT(differing(screens[1], screens[0], kBelowHeading), 0);  // the viewer
  EXPECT_GT(differing(screens[2], screens[1], kBelowHeading), 0);  // its second page
  EXPECT_EQ(differing(screens[4], screens[0], kBelowHeading), 0);  // all redrawn, F6's mark gone
}

TEST_F(BookDetailsDemo, HelpThenTheScreenAsItWas) {
  search_author("HARGREAVES", 0);
  ASSERT_TRUE(run({KEY_F1, KEY_PGDN, KEY_ESC, KEY_ESC}));
  EXPECT_GT(differing(screens[2], screens[1], kBelowHeading), 0);  // the help's second page
  EXPECT_EQ(differing(screens[3], screens[0], kBelowHeading), 0);
}

TEST_F(BookDetailsDemo, F10LeavesForTheMainMenu) {
  search_author("HARGREAVES", 2);
  ASSERT_TRUE(run({KEY_HOME, KEY_F10}));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  EXPECT_EQ(list_position, 0);
}

// The quantity dialog opens with 1 in its field, in overwrite mode. Each case: the keys
// typed there and the quantity of the line added (0: none added, and no message, so
// the next key is the screen's).
TEST_F(BookDetailsDemo, QuantityDialogAddsOneLineOnlyForANumberAboveZero) {
  struct Case {
    std::vector<int> keys;
    uint16_t quantity;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {{KEY_ENTER}, 1},           {{'5', KEY_ENTER}, 5},     {{'1', '2', KEY_TAB}, 12},
      {{'4', '2', '7', KEY_ENTER}, 47},  // overwrite stays on the last cell
      {{KEY_RIGHT, '3', KEY_ENTER}, 13}, {{'a', '-', KEY_F9, '9', KEY_ENTER}, 9},
      {{'0', KEY_ENTER}, 0},      {{KEY_DEL, KEY_ENTER}, 0}, {{' ', KEY_TAB}, 0},
      {{KEY_ESC}, 0},             {{'7', KEY_ESC}, 0},
  };
  // clang-format on
  search_author("HARGREAVES", 2);
  for (const Case& c : cases) {
    order = Order{};
    add_lines(1);
    std::vector<int> keys = {KEY_F9};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    if (c.quantity != 0) keys.push_back('x');  // dismisses "Book Added"
    keys.push_back(KEY_ESC);
    ASSERT_TRUE(run(keys)) << "case " << c.quantity;
    EXPECT_EQ(ScreenState, ScreenId::SelectionList);
    ASSERT_EQ(order.order_line_count, c.quantity != 0 ? 2 : 1) << "case " << c.quantity;
    if (c.quantity == 0) continue;
    EXPECT_EQ(order.lines[1].book_no, kLetters);
    EXPECT_EQ(order.lines[1].quantity, c.quantity);
    EXPECT_EQ(order.lines[0].book_no, 7);  // the earlier line kept as it was
  }
  // After the dialog the screen is whole again, F9's mark gone.
  EXPECT_EQ(differing(screens.back(), screens[0], kBelowHeading), 0);
}

TEST_F(BookDetailsDemo, TheSameBookTwiceIsTwoLinesAndAFifthLineIsRefused) {
  search_author("HARGREAVES", 2);
  add_lines(2);
  // Two additions, then the fifth: its message takes one key and no dialog opens, so the
  // '5' after it is the screen's (ignored).
  ASSERT_TRUE(run({KEY_F9, '2', KEY_ENTER, 'x', KEY_F9, '3', KEY_ENTER, 'x', KEY_F9, 'x', '5', KEY_ESC}));
  ASSERT_EQ(order.order_line_count, 4);
  EXPECT_EQ(order.lines[2].book_no, kLetters);
  EXPECT_EQ(order.lines[2].quantity, 2);
  EXPECT_EQ(order.lines[3].book_no, kLetters);
  EXPECT_EQ(order.lines[3].quantity, 3);
  EXPECT_EQ(differing(screens.back(), screens[0], kBelowHeading), 0);
}

TEST_F(BookDetailsDemo, ABookWithoutAPriceCannotBeOrdered) {
  std::vector<BookNo> books = {kUnpriced, kLetters};
  use_list(books, 0);
  // Its message, then one step to a priced book, which can be.
  ASSERT_TRUE(run({KEY_F9, 'x', KEY_RIGHT, KEY_F9, KEY_ENTER, 'x', KEY_ESC}));
  ASSERT_EQ(order.order_line_count, 1);
  EXPECT_EQ(order.lines[0].book_no, kLetters);
}

// The result box's two lines (literals 5000, or 5001 and 5002) under the progress text.
constexpr Rect kPrintResultLines = {136, 259, 569, 320};

TEST_F(BookDetailsDemo, PrintsTheBookShownWithItsSynopsisAndSaysHowItWent) {
  search_author("HARGREAVES", 1);
  // The book without a synopsis, then the one with a short one.
  ASSERT_TRUE(run({KEY_F7, 'x', KEY_RIGHT, KEY_F7, 'x', KEY_ESC}));
  const std::string printed = runner->printed();
  EXPECT_EQ(runner->machine().captured_printer().reports, 2);
  size_t second = printed.find('\f') + 1;
  ASSERT_GT(second, 0u);
  EXPECT_EQ(printed.back(), '\f');
  const std::string first_report = printed.substr(0, second), second_report = printed.substr(second);
  EXPECT_NE(first_report.find("The Velkenbrook House Style"), std::string::npos);
  EXPECT_NE(second_report.find("Letters from the Canal Basin"), std::string::npos);
  // The synopsis goes to the printer as loaded, without its stored line end.
  EXPECT_NE(second_report.find(std::string(SynopsisText, 40)), std::string::npos);
  EXPECT_EQ(first_report.find("founders' own letters"), std::string::npos);
  EXPECT_EQ(differing(screens[2], screens[0], kBelowHeading), 0);  // repainted, F7's mark gone
  const Screen printed_ok = screens[1];

  // A printer out of paper from the first byte: nothing printed, the failure lines.
  runner->machine().captured_printer().bytes.clear();
  runner->machine().captured_printer().fail_after = 0;
  runner->machine().captured_printer().fail_status = platform::kPrinterOutOfPaper | platform::kPrinterSelected;
  ASSERT_TRUE(run({KEY_F7, 'x', KEY_ESC}));
  EXPECT_TRUE(runner->printed().empty());
  EXPECT_GT(differing(screens[1], printed_ok, kPrintResultLines), 0);
  EXPECT_EQ(differing(screens[1], printed_ok, {136, 175, 569, 258}), 0);  // the same progress text above
  EXPECT_EQ(differing(screens[2], screens[0], kBelowHeading), 0);
}

// A copy of the demo disc with a catalogue written by the test. Records are space-padded
// fields; numbers are right-aligned digits as the builder writes them.
class WrittenCatalogue {
 public:
  struct Book {
    std::string title = "A Book";
    std::vector<std::string> authors = {"SMITH J."};
    std::string edition = "00", month = "06", year = "90", subject = "COMP", pages = "0100";
    std::string gbp = "10.00", dem = "25.00", usd = "16.00";
    std::string synopsis;     // stored with CR LF after it
    long stored_length = -1;  // the length field when not the synopsis' own
  };

  explicit WrittenCatalogue(const std::vector<Book>& books, const char* currency = "0") {
    for (const auto& entry : fs::directory_iterator(demodisc::kDisc))
      fs::copy_file(entry.path(), dir_ / entry.path().filename().string());
    std::string records, synopses;
    for (size_t i = 0; i < books.size(); ++i) records += record(books[i], i, synopses);
    dir_.write("BOOK.DAT", records);
    dir_.write("SYNOPSIS.DAT", synopses);
    dir_.write("PARAMS.DAT", std::string(currency) + "\r\n");
  }
  const fs::path& path() const { return dir_.path(); }

 private:
  static void put(char* field, size_t width, const std::string& text) {
    std::memcpy(field, text.data(), std::min(width, text.size()));
  }
  static std::string digits(long n, int width) {
    std::string s = std::to_string(n);
    return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
  }
  static std::string record(const Book& b, size_t n, std::string& synopses) {
    BookRecord r;
    std::memset(&r, ' ', sizeof r);
    put(r.isbn, sizeof r.isbn, digits(static_cast<long>(n), 10));
    put(r.title, sizeof r.title, b.title);
    for (size_t i = 0; i < b.authors.size(); ++i) put(r.authors[i], BOOK_AUTHOR_WIDTH, b.authors[i]);
    put(r.edition, 2, b.edition);
    put(r.cover, 6, "PBK");
    put(r.price_gbp, 8, b.gbp);
    put(r.price_dem, 8, b.dem);
    put(r.price_usd, 8, b.usd);
    put(r.month, 2, b.month);
    put(r.year, 2, b.year);
    put(r.subject, 4, b.subject);
    put(r.pages, 4, b.pages);
    long length = b.synopsis.empty() ? 0 : static_cast<long>(b.synopsis.size()) + 2;
    if (b.stored_length >= 0) length = b.stored_length;
    put(r.synopsis_offset, 10, digits(static_cast<long>(synopses.size()), 10));
    put(r.synopsis_length, 5, digits(length, 5));
    if (!b.synopsis.empty()) synopses += b.synopsis + "\r\n";
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
  }

  testsupport::TempDir dir_;
};

class BookDetailsWritten : public BookDetails {
 protected:
  void SetUp() override { SKIP_WITHOUT_DEMO_DISC(); }
  void start_on(const std::vector<WrittenCatalogue::Book>& books, const char* currency = "0") {
    catalogue = std::make_unique<WrittenCatalogue>(books, currency);
    start(catalogue->path());
    list.clear();
    for (size_t i = 0; i < books.size(); ++i) list.push_back(static_cast<BookNo>(i));
    use_list(list, 0);
  }
  std::unique_ptr<WrittenCatalogue> catalogue;
  std::vector<BookNo> list;
};

TEST_F(BookDetailsWritten, FieldTextsFollowTheRecord) {
  using Book = WrittenCatalogue::Book;
  auto with = [](auto change) {
    Book b;
    change(b);
    return b;
  };
  // clang-format off
  std::vector<Book> books = {
      with([](Book& b) {
        b.title = "Trailing spaces go   ";
        b.authors = {"SMITH J.", "", "VAN DER BERG P.", "", "", "", "", "", "", "LAST A."};
        b.edition = "01";
        b.month = "03";
        b.year = "93";
      }),
      with([](Book& b) { b.edition = "02"; b.year = "00"; b.subject = "ZZZZ"; b.gbp = "0"; b.pages = "0000"; }),
      with([](Book& b) { b.edition = "03"; b.month = "00"; b.year = "91"; b.dem = "5"; }),
      with([](Book& b) { b.edition = "04"; b.month = "13"; b.year = "91"; }),
      with([](Book& b) { b.edition = "11"; b.month = "12"; b.year = "99"; }),
      with([](Book& b) { b.edition = "12"; }), with([](Book& b) { b.edition = "13"; }),
      with([](Book& b) { b.edition = "21"; }), with([](Book& b) { b.edition = "22"; }),
      with([](Book& b) { b.edition = "00"; }),
  };
  // clang-format on
  start_on(books);
  struct Expected {
    const char* edition;
    const char* date;
  };
  const std::vector<Expected> expected = {{"1st", "Mar 1993"},  {"2nd", "????"},      {"3rd", "1991"},
                                          {"4th", "1991"},      {"11th", "Dec 1999"}, {"12th", "Jun 1990"},
                                          {"13th", "Jun 1990"}, {"21st", "Jun 1990"}, {"22nd", "Jun 1990"},
                                          {"", "Jun 1990"}};
  BookDetailsTexts t;
  for (size_t i = 0; i < books.size(); ++i) {
    screen_load_current_book(static_cast<BookNo>(i));
    book_details_texts(CurrentBook, &t);
    EXPECT_STREQ(t.edition, expected[i].edition) << "book " << i;
    EXPECT_STREQ(t.date, expected[i].date) << "book " << i;
  }
  screen_load_current_book(0);
  book_details_texts(CurrentBook, &t);
  EXPECT_STREQ(t.title, "Trailing spaces go");
  EXPECT_STREQ(t.authors, "SMITH J.; VAN DER BERG P.; LAST A.");
  EXPECT_STREQ(t.subject, "Computing");
  EXPECT_STREQ(t.isbn, "0000000000");
  EXPECT_STREQ(t.cover, "PBK");
  EXPECT_STREQ(t.pages, "100");
  EXPECT_STREQ(t.price_gbp, "10.00");
  EXPECT_STREQ(t.price_usd, "16.00");
  screen_load_current_book(1);
  book_details_texts(CurrentBook, &t);
  EXPECT_STREQ(t.subject, "????");
  EXPECT_STREQ(t.price_gbp, "POA");
  EXPECT_STREQ(t.pages, "");
  screen_load_current_book(2);
  book_details_texts(CurrentBook, &t);
  EXPECT_STREQ(t.price_dem, "5.00");
}

// The synopsis buffer's bounds: a stored length below 2 is no synopsis, a longer one
// than the buffer holds (to the field's five digits) is cut to it.
TEST_F(BookDetailsWritten, SynopsisLengthsOutsideTheBufferAreBounded) {
  using Book = WrittenCatalogue::Book;
  std::string long_text(6000, 'w');
  for (size_t i = 0; i < long_text.size(); i += 7) long_text[i] = ' ';
  auto book = [](std::string synopsis, long stored) {
    Book b;
    b.synopsis = std::move(synopsis);
    b.stored_length = stored;
    return b;
  };
  struct Case {
    Book book;
    uint16_t length;  // SynopsisLength after loading
  };
  // clang-format off
  const std::vector<Case> cases = {
      {book("", 0), 0},
      {book("x", 1), 0},
      {book("", 2), 0},
      {book("Short.", -1), 6},
      {book(std::string(SYNOPSIS_BUFFER_SIZE - 2, 's'), -1), SYNOPSIS_BUFFER_SIZE - 2},  // fills it with its line end
      {book(std::string(SYNOPSIS_BUFFER_SIZE - 1, 't'), -1), SYNOPSIS_BUFFER_SIZE - 1},  // the line end cut off
      {book(long_text, -1), SYNOPSIS_BUFFER_SIZE - 1},
      // Five digits past 16 bits are read whole, not wrapped (65,546 is no 10).
      {book(long_text, 65546), SYNOPSIS_BUFFER_SIZE - 1},
      {book(long_text, 99999), SYNOPSIS_BUFFER_SIZE - 1},
  };
  // clang-format on
  std::vector<Book> books;
  for (const Case& c : cases) books.push_back(c.book);
  start_on(books);
  for (size_t i = 0; i < cases.size(); ++i) {
    std::memset(SynopsisText, '#', sizeof SynopsisText);
    screen_load_current_book(static_cast<BookNo>(i));
    ASSERT_EQ(SynopsisLength, cases[i].length) << "book " << i;
    EXPECT_EQ(SynopsisText[SynopsisLength], '\0') << "book " << i;
    EXPECT_EQ(std::string(SynopsisText, SynopsisLength), cases[i].book.synopsis.substr(0, SynopsisLength));
  }
  // On the screen: no F6 button for the first three, and F6 does nothing there.
  for (int16_t i = 0; i < static_cast<int16_t>(cases.size()); ++i) {
    const bool has_synopsis = cases[static_cast<size_t>(i)].length != 0;
    open_at(i);
    // With a synopsis F6 opens the viewer, which takes an Esc of its own.
    ASSERT_TRUE(run(has_synopsis ? std::vector<int>{KEY_F6, KEY_ESC, KEY_ESC} : std::vector<int>{KEY_F6, KEY_ESC}))
        << "book " << i;
    EXPECT_EQ(synopsis_button_shown(screens[0]), has_synopsis) << "book " << i;
    if (!has_synopsis) {
      EXPECT_EQ(screens[1], screens[0]);
    }
  }
  // The cut synopsis pages in the viewer like any other.
  open_at(6);
  ASSERT_TRUE(run({KEY_F6, KEY_PGDN, KEY_ESC, KEY_ESC}));
  EXPECT_GT(differing(screens[2], screens[1], kBelowHeading), 0);
}

TEST_F(BookDetailsWritten, DollarsShowTheirPriceAndDecideWhatCanBeOrdered) {
  using Book = WrittenCatalogue::Book;
  Book pounds_only, dollars_only;
  pounds_only.usd = "0";
  dollars_only.gbp = "0";
  for (const char* currency : {"0", "1"}) {
    SCOPED_TRACE(std::string("currency ") + currency);
    order = Order{};
    start_on({pounds_only, dollars_only}, currency);
    const bool dollars = currency[0] == '1';
    EXPECT_EQ(CurrencySetting, dollars ? 1 : 0);
    // The priced one opens the dialog (Enter adds one and its message needs a key), the
    // other shows its message (one key), on each book.
    std::vector<int> keys = {KEY_F9};
    if (dollars)
      keys.push_back('x');
    else
      keys.insert(keys.end(), {KEY_ENTER, 'x'});
    keys.push_back(KEY_RIGHT);
    keys.push_back(KEY_F9);
    if (dollars)
      keys.insert(keys.end(), {KEY_ENTER, 'x'});
    else
      keys.push_back('x');
    keys.push_back(KEY_ESC);
    ASSERT_TRUE(run(keys));
    EXPECT_EQ(dollar_price_shown(), dollars);
    ASSERT_EQ(order.order_line_count, 1);
    EXPECT_EQ(order.lines[0].book_no, dollars ? 1 : 0);
    runner.reset();
  }
}

}  // namespace
