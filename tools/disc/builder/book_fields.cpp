/*
 * Lays out one book as a fixed-width record. fill_book_record blanks the record, then a
 * RecordFiller puts each value at the offset and width of its FieldPlace, and the synopsis is
 * returned to the caller instead of being stored. Values that do not fit or make no sense are cut
 * or replaced by a zero value and reported as warnings; none of them stops the book from being
 * written.
 */
#include "book_fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "cp437.h"
#include "settings/disc_settings.h"
#include "util/strings.h"

namespace {

std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

// Parses plain digits (an optional minus before them); false for anything else.
bool parse_int(const std::string& text, long long& value) {
  // value is set only on success, so callers can give it a default first. The limit of 12 digits,
  // leading zeros included, keeps v far from overflow; a lone "-" is refused.
  std::string s = trim(text);
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && s[i] == '-') neg = true, ++i;
  if (i == s.size() || s.size() - i > 12) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (!util_is_digit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
  }
  value = neg ? -v : v;
  return true;
}

// "%.2f" of a decimal of at most two places, without going through a double (which
// gives the same digits: it is far nearer the decimal than half a cent); false otherwise.
bool two_places(const std::string& s, char* buf) {
  // Expects digits with at most one point, which price has checked. "12.5" gives "12.50", "007"
  // gives "7.00", and both ".5" and "" get a 0 before the point. At most 15 whole digits are
  // accepted, so buf needs 19 bytes.
  std::size_t point = s.find('.');
  std::size_t whole_end = point == std::string::npos ? s.size() : point;
  std::size_t places = point == std::string::npos ? 0 : s.size() - point - 1;
  if (places > 2 || whole_end > 15) return false;
  std::size_t a = 0;
  while (a + 1 < whole_end && s[a] == '0') ++a;
  char* out = buf;
  if (a == whole_end) *out++ = '0';
  for (std::size_t i = a; i < whole_end; ++i) *out++ = s[i];
  *out++ = '.';
  for (std::size_t i = 0; i < 2; ++i) *out++ = i < places ? s[point + 1 + i] : '0';
  *out = '\0';
  return true;
}

// The cast matters where char is signed: CP437 letters from 0x80 up would be negative and count as
// control bytes.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
bool has_controls(const std::string& s) { return std::any_of(s.begin(), s.end(), is_control); }

// Writes the fields of one record and reports what it had to change. It keeps references to the
// book and the report and a pointer to the record, so all three must outlive it.
class RecordFiller {
 public:
  RecordFiller(const CatalogueBook& book, std::size_t book_no, BuildReport& report, char* rec)
      : book_(book), book_no_(book_no), report_(report), rec_(rec) {}

  // Written straight into the record: cleaned (control bytes to spaces) and cut there.
  void text(FieldPlace f, const std::string& value, const char* name) {
    // A shorter value leaves the rest of the field as it was, so the record has to be filled with
    // spaces beforehand.
    std::size_t n = std::min(value.size(), f.width);
    char* place = rec_ + f.offset;
    std::memcpy(place, value.data(), n);
    if (has_controls(value)) {
      report_.warn(BuildWarning::Other, label() + ": control characters in " + name + " replaced by spaces");
      std::replace_if(place, place + n, is_control, ' ');
    }
    if (value.size() > f.width)
      report_.warn(BuildWarning::FieldCut, label() + ": " + name + " cut to " + std::to_string(f.width) +
                                               " characters (was " + std::to_string(value.size()) + ")");
  }

  // A number field; empty text is the field's "not stated" value 0.
  void number(FieldPlace f, const std::string& value, long long lo, long long hi, const char* name) {
    // Empty text skips the range test: a month of "" is stored as 0 without a warning, while "0"
    // is below 1 and gets one. With lo at 0 or more, no negative value reaches the cast below.
    long long v = 0;
    if (!trim(value).empty() && (!parse_int(value, v) || v < lo || v > hi)) {
      report_.warn(BuildWarning::BadNumber, label() + ": " + name + " '" + cp437_to_utf8(value) +
                                                "' is not a number from " + std::to_string(lo) + " to " +
                                                std::to_string(hi) + "; stored as 0");
      v = 0;
    }
    put_number(rec_, f, static_cast<std::uint64_t>(v));
  }

  void year(const std::string& value, uint16_t base) {
    std::string s = trim(value);
    long long v = 0;
    if (s.empty()) {
      put_number(rec_, F_YEAR, 0);
      return;
    }
    bool ok = parse_int(s, v);
    // Only a two-character year is widened from its century window. The v >= 0 test keeps "-5",
    // also two characters, out of the unsigned cast.
    if (ok && s.size() == 2 && v >= 0) v = settings_window_year(static_cast<unsigned>(v), base);
    if (ok && settings_stored_year(static_cast<long>(v), base, rec_ + F_YEAR.offset)) return;
    // With a base of 1900, the year 1900 itself ends in 00, the mark for no year, so it gets its
    // own reason; 1899 and 2000 are reported as outside 1900-1999.
    std::string why = !ok         ? "is not a year"
                      : v == base ? "would be stored as 00, which reads as no year"
                                  : "is outside " + std::to_string(base) + "-" + std::to_string(base + 99);
    report_.warn(BuildWarning::YearOutOfRange,
                 label() + ": year '" + cp437_to_utf8(value) + "' " + why + "; stored as 00");
    ++report_.years_outside;
    put_number(rec_, F_YEAR, 0);
  }

  void price(FieldPlace f, const std::string& value, const char* name) {
    std::string s = trim(value);
    bool ok = true;
    if (!s.empty()) {
      std::size_t digits = 0, points = 0;
      for (char c : s) {
        if (util_is_digit(c))
          ++digits;
        else if (c == '.')
          ++points;
        else
          ok = false;
      }
      // Refuses "." for having no digit and "1.2.3" for its two points; a minus sign or a currency
      // sign has already failed above. Empty text skips all this and becomes 0.00.
      ok = ok && digits > 0 && points <= 1;
    }
    char buf[64];
    if (!ok || !two_places(s, buf))  // through a double only for more than two places
      std::snprintf(buf, sizeof buf, "%.2f", ok && !s.empty() ? std::strtod(s.c_str(), nullptr) : 0.0);
    // The width is tested on the formatted text, as formatting can lengthen it: "123456" becomes
    // "123456.00", nine characters.
    if (!ok || std::strlen(buf) > f.width) {
      report_.warn(BuildWarning::BadNumber, label() + ": " + name + " '" + cp437_to_utf8(value) +
                                                "' is not a price of at most 8 characters; stored as 0");
      std::snprintf(buf, sizeof buf, "%.2f", 0.0);
    }
    std::memcpy(rec_ + f.offset, buf, std::strlen(buf));
  }

  // Control bytes from a feed would show as glyphs or reach the printer as commands.
  std::string clean(const std::string& value, const char* name) {
    if (!has_controls(value)) return value;
    std::string v = value;
    for (char& c : v)
      if (is_control(c)) c = ' ';
    report_.warn(BuildWarning::Other, label() + ": control characters in " + name + " replaced by spaces");
    return v;
  }

  // Made only for a warning: most books have none.
  const std::string& label() {
    // book_label never returns an empty text, so an empty label_ means it has not been made yet.
    if (label_.empty()) label_ = book_label(book_, book_no_);
    return label_;
  }
  BuildReport& report() { return report_; }

 private:
  const CatalogueBook& book_;
  std::size_t book_no_;
  std::string label_;
  BuildReport& report_;
  char* rec_;
};

// Tests the form only: the tenth character may be any letter or digit, and whether it is the right
// check character is not tested here.
bool isbn_form_ok(const std::string& isbn) {
  if (isbn.size() != 10) return false;
  for (int i = 0; i < 9; ++i)
    if (!util_is_digit(isbn[i])) return false;
  return std::isalnum(static_cast<unsigned char>(isbn[9])) != 0;
}

}  // namespace

// Fills the field from its right end with leading zeros: 7 in a field of width 2 gives "07".
// Digits that do not fit are lost without notice (123 gives "23"), so callers check the range
// first.
void put_number(char* rec, FieldPlace f, std::uint64_t value) {
  for (std::size_t i = f.width; i-- > 0; value /= 10) rec[f.offset + i] = static_cast<char>('0' + value % 10);
}

std::string book_label(const CatalogueBook& book, std::size_t book_no) {
  std::string where = book.source.empty() ? "book " + std::to_string(book_no) : book.source;
  if (!book.isbn.empty()) where += " (ISBN " + cp437_to_utf8(book.isbn) + ")";
  return where;
}

// rec must have room for RECORD_SIZE bytes. Returns the synopsis trimmed, cleaned and cut to its
// limit, or "" when the book has none.
std::string fill_book_record(const CatalogueBook& book, std::size_t book_no, const std::set<std::string>& subject_codes,
                             uint16_t year_base, BuildReport& report, char* rec) {
  std::memset(rec, ' ', RECORD_SIZE);
  RecordFiller f(book, book_no, report, rec);
  if (!isbn_form_ok(book.isbn))
    report.warn(BuildWarning::Other, f.label() + ": ISBN '" + book.isbn +
                                         "' is not nine digits and a check character; a search by ISBN cannot find it");
  f.text(F_ISBN, book.isbn, "ISBN");
  f.text(F_TITLE, book.title, "title");

  // Counts the authors stored, not the list entries: blank names are passed over before the limit
  // is tested, so they use no slot and cause no warning. The test comes before the write, which
  // would otherwise run past the last slot.
  std::size_t slot = 0;
  for (const std::string& a : book.authors) {
    if (trim(a).empty()) continue;
    if (slot == AUTHOR_SLOTS) {
      report.warn(BuildWarning::TooManyAuthors,
                  f.label() + ": " + std::to_string(book.authors.size()) + " authors, only the first 10 kept");
      break;
    }
    f.text({F_AUTHORS.offset + slot * AUTHOR_WIDTH, AUTHOR_WIDTH}, trim(a), "author");
    ++slot;
  }

  f.number(F_EDITION, book.edition, 0, 99, "edition");
  f.text(F_COVER, book.cover, "cover");
  f.price(F_PRICE_GBP, book.price_gbp, "sterling price");
  f.price(F_PRICE_DEM, book.price_dem, "mark price");
  f.price(F_PRICE_USD, book.price_usd, "dollar price");
  f.number(F_MONTH, book.month, 1, 12, "month");
  f.year(book.year, year_base);

  // The subject list is searched with exactly four characters, so "AB" is padded with two spaces.
  // A longer code is shortened only after text has seen it, so that a cut is reported with the
  // real length.
  std::string subject = book.subject;
  if (subject.size() < 4) subject.resize(4, ' ');
  f.text(F_SUBJECT, subject, "subject code");
  subject.resize(4);
  if (!subject_codes.count(subject))
    report.warn(BuildWarning::UnknownSubject, f.label() + ": subject code '" + cp437_to_utf8(subject) +
                                                  "' is not in the subjects list; not in the subject index");

  f.number(F_PAGES, book.pages, 0, 9999, "pages");
  f.text(F_ILLUSTRATIONS, book.illustrations, "illustrations");
  f.text(F_SERIES, book.series, "series");
  f.text(F_LEVEL, book.level, "level");

  std::string synopsis = f.clean(trim(book.synopsis), "synopsis");
  if (synopsis.size() > SYNOPSIS_TEXT_MAX) {
    report.warn(BuildWarning::FieldCut, f.label() + ": synopsis cut to " + std::to_string(SYNOPSIS_TEXT_MAX) +
                                            " characters (was " + std::to_string(synopsis.size()) + ")");
    synopsis.resize(SYNOPSIS_TEXT_MAX);
  }
  return synopsis;
}
