/*
 * Sifts the books of a feed and settles which years the disc can store. The importers hand books
 * to FilteredBooks::add, which asks BookFilter::pass and keeps those that pass until the limit is
 * reached. Once the kept list is complete, choose_year_base reads the years in it. Both steps take
 * the year from book_year, so a two-digit year means 19yy in each.
 */
#include "book_filter.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "build_summary.h"
#include "util/strings.h"

namespace {

std::string upper(std::string s) {
  // CP437 letters above 127 can be negative as char, which toupper does not accept; hence the
  // cast.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool holds_one_of(const std::string& name, const std::vector<std::string>& wanted) {
  std::string n = upper(name);
  return std::any_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return n.find(upper(w)) != n.npos; });
}

}  // namespace

long book_year(const std::string& year) {
  std::size_t a = year.find_first_not_of(" \t"), b = year.find_last_not_of(" \t");
  if (a == std::string::npos) return 0;
  std::string s = year.substr(a, b - a + 1);
  bool digits = std::all_of(s.begin(), s.end(), [](char c) { return util_is_digit(c); });
  // "94" gives 1994 and " 2008 " gives 2008, while "994" or "c1994" gives 0.
  if ((s.size() != 4 && s.size() != 2) || !digits) return 0;
  long y = std::stol(s);
  return s.size() == 2 ? 1900 + y : y;
}

bool BookFilter::pass(const CatalogueBook& book) const {
  if (!publishers.empty() && !holds_one_of(book.publisher, publishers)) return false;
  if (!imprints.empty() && !holds_one_of(book.imprint, imprints)) return false;
  if (!subjects.empty() && std::find(subjects.begin(), subjects.end(), book.subject) == subjects.end()) return false;
  if (since || until) {
    long y = book_year(book.year);
    // Both bounds are inclusive, and a book without a readable year fails once either is set.
    if (y == 0 || (since && y < since) || (until && y > until)) return false;
  }
  return true;
}

bool FilteredBooks::add(CatalogueBook&& book) {
  if (!filter_.pass(book)) {
    ++report_.records_filtered;
    // True although the book is dropped, since false would stop the import.
    return true;
  }
  // Tested after the filter, so exactly limit_ passing books fit and only the next one stops the
  // import.
  if (books.size() == limit_) {
    report_.error = "more than " + with_commas(limit_) + " books pass" + (filter_.any() ? " the filters" : "") +
                    " (the first " + with_commas(report_.records_read) + " records read), and a disc holds at most " +
                    with_commas(limit_) + "; narrow them with --publisher, --imprint, --subject, --since or --until";
    return false;
  }
  books.push_back(book);
  return true;
}

uint16_t choose_year_base(const CatalogueBooks& books, long this_year, BuildReport& report) {
  long latest = 0;
  for (std::size_t i = 0; i < books.size(); ++i) {
    long y = book_year(books.year(i));
    if (y <= this_year + 2) {
      latest = std::max(latest, y);
      continue;
    }
    const CatalogueBook& b = books.at(i);
    report.warn(BuildWarning::Other, b.source + " (ISBN " + b.isbn + "): year " + std::to_string(y) + " is past " +
                                         std::to_string(this_year + 2) +
                                         " and does not choose the disc's years; --year-base YYYY chooses them");
  }
  // Also taken when no book gives a year, as latest is then still 0.
  if (latest <= 1999) return YEAR_BASE_DEFAULT;
  // A latest year of 2008 gives base 1909, so 1910 to 2008 can be stored.
  return static_cast<uint16_t>(std::clamp<long>(latest - 99, YEAR_BASE_MIN, YEAR_BASE_MAX));
}

long build_this_year() {
  using namespace std::chrono;
  return static_cast<int>(year_month_day{floor<days>(system_clock::now())}.year());
}
