// search_run against the brute-force oracle on the goodbooks catalogue, built into a
// disc by the builder, with thousands of random criteria drawn from its own records.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalogue/test_disc.h"
#include "csv_import.h"
#include "search/criteria_fixture.h"
#include "search/search.h"
#include "search/search_oracle.h"

namespace {

namespace fs = std::filesystem;
using oracle::SearchOracle;

// Each code fills the four bytes of the subject field, so none needs padding.
const char* const kSubjects[] = {"FICT", "HIST", "POET", "CHIL", "SCIF", "NONE"};

std::string describe(const SearchCriteria& c) {
  return "[" + std::string(reinterpret_cast<const char*>(&c), sizeof c) + "]";
}

// Makes criteria from keys that the catalogue really holds, so that many of them find books, and
// then damages some. It keeps a reference to the oracle, which must outlive it. One random
// sequence feeds all choices, so adding or removing a draw changes the criteria that come after
// it.
class Generator {
 public:
  Generator(const SearchOracle& o, uint32_t seed) : o_(o), rng_(seed) {}

  SearchCriteria next() {
    testsearch::Fields f;
    if (chance(2)) f.isbn = isbn();
    BookNo b = book();
    int kinds = 1 + pick(3);
    // Most fields come from the one book b, so that joined criteria can still share a book. A kind
    // drawn twice adds another author but overwrites a title, series or subject.
    for (int k = 0; k < kinds; ++k) {
      switch (pick(6)) {
        case 0:
        case 1: {
          if (f.authors.size() < 3) f.authors.push_back(author(chance(4) ? book() : b));
          break;
        }
        case 2:
        case 3: f.title = words(o_.title_words(chance(5) ? book() : b)); break;
        case 4: f.series = words(o_.series_words(b)); break;
        // XXXX is not among kSubjects, so it stands for a code the disc does not index.
        case 5: f.subject = chance(8) ? "XXXX" : std::string(o_.record(b).subject, 4); break;
      }
    }
    if (chance(3)) f.year = year();
    // At one in 40, 6000 rounds give about 150 of these, well over the 20 the test asks of each
    // outcome.
    if (chance(40)) f = testsearch::Fields{.year = chance(2) ? year() : ""};  // nothing or a year only
    return testsearch::criteria(f);
  }

 private:
  bool chance(int one_in) { return pick(one_in) == 0; }
  // n must be at least 1, so callers test for empty lists first. The standard does not fix how a
  // distribution uses the generator, so another library may draw other criteria from the same
  // seed.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  BookNo book() { return static_cast<BookNo>(pick(static_cast<int>(o_.size()))); }

  std::string isbn() {
    std::string s(o_.record(book()).isbn, 10);
    switch (pick(6)) {
      case 0: s[pick(10)] = '0' + static_cast<char>(pick(10)); break;  // likely no such book
      case 1: s[pick(9)] = ' '; break;                                 // malformed
      // The criteria pad this with spaces, so the sixth character fails the digit test.
      case 2: s = s.substr(0, 5); break;
      case 3: s[9] = 'x'; break;
      default: break;
    }
    return s;
  }

  std::string year() {
    // " 9" and "X1" are refused for their first character; "9 " is accepted and acts as 90.
    static const char* const special[] = {"00", "9 ", " 9", "X1", "99", "50"};
    if (chance(4)) return special[pick(6)];
    return std::string(1, static_cast<char>('0' + pick(10))) + static_cast<char>('0' + pick(10));
  }

  std::string star(std::string key) {
    // Keeps at least one character before the star: SMITH can become anything from S* to SMITH*.
    if (key.size() > 1) key = key.substr(0, 1 + pick(static_cast<int>(key.size())));
    return key + "*";
  }

  std::string author(BookNo b) {
    const auto& names = o_.surnames(b);
    // "&&&" has no letter or digit and so makes no key.
    if (names.empty()) return chance(2) ? "&&&" : "SMITH";
    std::string name = names[pick(static_cast<int>(names.size()))];
    switch (pick(5)) {
      case 0: return star(name);
      case 1: return name + " J";
      case 2: return "  " + name;
      default: return name;
    }
  }

  // One to three words of a title or series, some cut to a wildcard, some made plural
  // or singular, with stop words and noise in between.
  std::string words(const std::vector<std::string>& from) {
    std::string text;
    int n = 1 + pick(3);
    for (int i = 0; i < n; ++i) {
      std::string w;
      int kind = pick(10);
      if (from.empty() || kind == 0) {
        static const char* const noise[] = {"THE", "OF", "AND", "SERIES", "ZQXW", "A", "3.1", "THE*"};
        w = noise[pick(8)];
      } else {
        w = from[pick(static_cast<int>(from.size()))];
        if (kind == 1) w = star(w);
        if (kind == 2) w += "S";
        // WINDOWS cut to WINDOW must still find the book, through the plural lookup.
        if (kind == 3 && w.size() > 1 && w.back() == 'S') w.pop_back();
      }
      // A hyphen separates words as a space does, but a star in front of it is no wildcard,
      // because only a space or the end may follow one.
      text += (i ? (chance(4) ? "-" : " ") : "") + w;
    }
    return text;
  }

  const SearchOracle& o_;
  std::mt19937 rng_;
};

// The catalogue is imported once for the suite, while each test builds its own disc and oracle.
// Without the data file books_ stays empty, and SetUp skips the test instead of failing it.
class GoodbooksDisc : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::path csv = testsupport::realdata_dir() / "goodbooks10k" / "books.csv";
    if (testsupport::realdata_dir().empty() || !fs::exists(csv)) return;
    BuildReport report;
    std::vector<CatalogueSubject> subjects;
    ASSERT_TRUE(import_goodbooks_csv(testsupport::read_file(csv), "books.csv", books_, subjects, report))
        << report.error;
    // The feed has no subjects: spread a few over the books so that subject searches
    // find something.
    subjects_.clear();
    for (const char* code : kSubjects) subjects_.push_back({code, code});
    // Runs through the codes but skips one after every third book: the first nine books get places
    // 0, 1, 2, 4, 5, 0, 2, 3, 4.
    for (size_t i = 0; i < books_.size(); ++i) books_[i].subject = kSubjects[(i * 7 + i / 3) % 6];
  }
  static void TearDownTestSuite() { books_.clear(); }

  void SetUp() override {
    if (books_.empty()) GTEST_SKIP() << "real data not found: goodbooks10k/books.csv is needed for the search oracle";
    disc_ = std::make_unique<testdisc::Disc>(books_, subjects_);
    disc_->open();
    std::set<std::string> codes;
    for (const auto& s : subjects_) codes.insert(s.code);
    // The oracle reads the BOOK.DAT of the disc being searched, so both sides number the books
    // alike.
    oracle_ = std::make_unique<SearchOracle>(disc_->read("BOOK.DAT"), codes);
  }

  static std::vector<CatalogueBook> books_;
  static std::vector<CatalogueSubject> subjects_;
  std::unique_ptr<testdisc::Disc> disc_;
  std::unique_ptr<SearchOracle> oracle_;
};

std::vector<CatalogueBook> GoodbooksDisc::books_;
std::vector<CatalogueSubject> GoodbooksDisc::subjects_;

TEST_F(GoodbooksDisc, SearchRunAgreesWithTheBruteForceOracle) {
  ASSERT_GT(oracle_->size(), 9000u);
  Generator gen(*oracle_, 19940622);
  int outcomes[5] = {};
  int failures = 0;
  for (int i = 0; i < 6000 && failures < 10; ++i) {
    SearchCriteria c = gen.next();
    BookNo* list = nullptr;
    uint16_t count = 0;
    auto outcome = static_cast<SearchOutcome>(-1);  // search_run must set it
    search_run(&c, &list, &count, &outcome);
    std::vector<BookNo> got;
    // The list is read only on FOUND, the one outcome that sets it.
    if (outcome == SearchOutcome::FOUND) got.assign(list, list + count);
    oracle::OracleResult want = oracle_->search(c);
    const int number = static_cast<int>(outcome);
    // These must stop the test before the count below, since an outcome still at -1 would index
    // outside the array.
    ASSERT_GE(number, 0);
    ASSERT_LE(number, 4);
    ++outcomes[number];
    // Comparing the vectors checks the order of the books as well as which ones were found.
    if (outcome != want.outcome || got != want.books) {
      ++failures;
      ADD_FAILURE() << "criteria " << describe(c) << ": search_run gave outcome " << number << " with " << got.size()
                    << " books, the oracle " << static_cast<int>(want.outcome) << " with " << want.books.size();
    }
  }
  // The criteria reach every outcome, and most searches find books.
  for (int o = 0; o < 5; ++o) EXPECT_GT(outcomes[o], 20) << "outcome " << o;
  EXPECT_GT(outcomes[static_cast<int>(SearchOutcome::FOUND)], 1500);
}

}  // namespace
