/*
 * Turns the texts and ISBNs of a record into the form a book is stored in, and reports what is
 * lost on the way. Text goes from UTF-8 to code points to CP437, each step with its own warning,
 * and import_utf8 joins the two with a short cut for plain ASCII. A bad character costs only a
 * warning, an unusable ISBN the whole record.
 */
#include "import_common.h"

#include <cstdio>

#include "cp437.h"
#include "isbn.h"

// The view points into the bytes of s and must not outlive them. A text of nothing but these four
// characters gives an empty view.
std::string_view import_trimmed(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
  return s.substr(a, b - a);
}

std::string import_trim(const std::string& s) { return std::string(import_trimmed(s)); }

std::string import_text(const UText& text, const std::string& label, const char* field, BuildReport& report) {
  Cp437Loss loss;
  std::string out = cp437_from_unicode(text, &loss);
  if (loss.unmapped) {
    std::string shown;
    for (char32_t c : loss.examples) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      if (!shown.empty()) shown += ", ";
      shown += code;
      if (c >= 0xA0) {  // C1 controls would not show
        shown += ' ';
        shown += utf8_encode({c});
      }
    }
    report.warn(BuildWarning::Encoding, label + ": " + std::to_string(loss.unmapped) + " character(s) of the " + field +
                                            " have no CP437 form (" + shown + "), written as ?");
  }
  return out;
}

UText import_decode_utf8(const std::string& utf8, const std::string& label, const char* field, BuildReport& report) {
  std::size_t bad = 0;
  UText text = utf8_decode(utf8, &bad);
  // The text is still returned and used; only the report learns of the bad bytes.
  if (bad)
    report.warn(BuildWarning::Encoding,
                label + ": the " + field + " is not valid UTF-8 (" + std::to_string(bad) + " bad byte(s))");
  return text;
}

namespace {

// Printable ASCII is its own CP437 and can hold nothing to report: most fields of most feeds.
bool plain_ascii(std::string_view text) {
  // Bytes from 0x80 fail whether char is signed (negative, so below 0x20) or unsigned (above
  // 0x7F). An empty text passes.
  bool plain = true;
  for (char c : text) plain &= c >= 0x20 && c < 0x7F;
  return plain;
}

}  // namespace

std::string import_utf8(const std::string& utf8, const std::string& label, const char* field, BuildReport& report) {
  std::string out;
  import_utf8(std::string_view(utf8), label, field, report, out);
  return out;
}

void import_utf8(std::string_view utf8, const std::string& label, const char* field, BuildReport& report,
                 std::string& out) {
  if (plain_ascii(utf8))
    out.assign(utf8);
  else
    out = import_text(import_decode_utf8(std::string(utf8), label, field, report), label, field, report);
}

void import_skip(BuildReport& report, const std::string& label, const std::string& why) {
  ++report.records_skipped;
  report.warn(BuildWarning::SkippedRecord, label + ": skipped, " + why);
}

// isbn10 is set only when this returns true. A skipped record is already counted and reported, so
// the caller just goes on.
bool import_isbn(const std::string& raw, const std::string& label, BuildReport& report, std::string& isbn10) {
  IsbnResult r = isbn_normalise(raw);
  switch (r.status) {
    case IsbnStatus::Ok: isbn10 = r.isbn10; return true;
    // The book is still written. A number of 13 characters cannot be kept as given, so the warning
    // shows the ISBN-10 that replaces it.
    case IsbnStatus::BadCheck:
      isbn10 = r.isbn10;
      report.warn(BuildWarning::CheckDigit,
                  label + ": ISBN " + r.cleaned + " has a bad check digit" +
                      (r.cleaned.size() == 13 ? "; written as " + r.isbn10 : "; kept as given"));
      return true;
    case IsbnStatus::Prefix979:
      import_skip(report, label, "ISBN " + r.cleaned + " begins 979 and has no ISBN-10");
      return false;
    case IsbnStatus::Malformed:
      import_skip(report, label, "'" + raw + "' is not an ISBN-10 or an ISBN-13 of 978");
      return false;
    case IsbnStatus::Missing: import_skip(report, label, "no ISBN"); return false;
  }
  return false;
}
