/*
 * Splits CSV text into rows in a single forward pass. CsvCursor keeps a byte offset and a line
 * counter between calls; each call to next reads on from there to the end of one row, and
 * csv_parse simply calls it until it returns false. Faults in the quoting go to the caller's
 * problems list and reading continues. The cursor holds a reference to the text, so the text must
 * outlive it and stay unchanged.
 */
#include "csv_reader.h"

#include <array>
#include <cstring>

namespace {

// The end of an unquoted run: the next comma, LF, CR LF or quote from i.
std::size_t plain_end(const std::string& text, std::size_t i) {
  static const auto stops = [] {
    std::array<bool, 256> s{};
    for (unsigned char c : {',', '\n', '"', '\r'}) s[c] = true;
    return s;
  }();
  const std::size_t n = text.size();
  for (; i < n; ++i) {
    char c = text[i];
    if (!stops[static_cast<unsigned char>(c)]) continue;
    // A CR ends the run only when LF follows it; a lone CR is kept as part of the field.
    if (c != '\r' || (i + 1 < n && text[i + 1] == '\n')) return i;
  }
  return n;
}

}  // namespace

CsvCursor::CsvCursor(const std::string& text, bool keep_fields) : text_(text), keep_(keep_fields) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i_ = 3;
}

bool CsvCursor::next(CsvRow& row, std::vector<CsvProblem>& problems) {
  const std::string& text = text_;
  const std::size_t n = text.size();
  if (i_ >= n) return false;
  std::size_t i = i_, used = 0;
  row.line = line_;
  auto field = [&]() -> std::string& {
    if (used == row.fields.size()) row.fields.emplace_back();
    std::string& f = row.fields[used++];
    // clear leaves the string's room in place, so a row object passed in again is refilled with
    // few allocations.
    f.clear();
    return f;
  };
  bool row_done = false;
  while (!row_done) {
    std::string& f = field();
    if (i < n && text[i] == '"') {
      std::size_t opened = line_;
      ++i;
      bool closed = false;
      while (i < n) {
        const char* start = text.data() + i;
        const void* q = std::memchr(start, '"', n - i);
        std::size_t end = q ? static_cast<std::size_t>(static_cast<const char*>(q) - text.data()) : n;
        for (std::size_t k = i; k < end; ++k)
          if (text[k] == '\n') ++line_;
        if (keep_) f.append(start, end - i);
        i = end;
        if (i == n) break;
        ++i;  // the quote
        // Two quotes together stand for one: "a""b" appends a, then a quote, then b. Any other
        // byte here means the field is closed.
        if (i < n && text[i] == '"') {
          f += '"';
          ++i;
        } else {
          closed = true;
          break;
        }
      }
      if (!closed)
        problems.push_back({opened,
                            "a quoted field opened on this line is not closed before the end of the file (" +
                                std::to_string(line_ - opened + 1) + " lines read into it)",
                            true});
      bool warned = false;
      while (i < n && text[i] != ',' && text[i] != '\n' && !(text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')) {
        if (!warned) problems.push_back({line_, "text after the closing quote of a field"});
        warned = true;
        f += text[i++];
      }
    } else {
      bool warned = false;
      for (;;) {
        std::size_t end = plain_end(text, i);
        if (keep_) f.append(text, i, end - i);
        i = end;
        if (i == n || text[i] != '"') break;
        if (!warned) problems.push_back({line_, "a quote inside an unquoted field"});
        warned = true;
        f += text[i++];
      }
    }
    if (i < n && text[i] == ',') {
      ++i;
      if (i == n) field();  // a trailing comma at the end of the file
      continue;
    }
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i, ++line_;
    row_done = true;
  }
  // Drops fields left over from a longer row read earlier into the same object.
  row.fields.resize(used);
  row.end_line = line_ - (i > 0 && text[i - 1] == '\n' ? 1 : 0);
  i_ = i;
  return true;
}

std::vector<CsvRow> csv_parse(const std::string& text, std::vector<CsvProblem>& problems) {
  std::vector<CsvRow> rows;
  CsvCursor cursor(text);
  for (CsvRow row; cursor.next(row, problems);) rows.push_back(row);
  return rows;
}
