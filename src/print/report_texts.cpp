/*
 * Turns fixed-width record fields and longer texts into strings that report lines can take.
 */
#include "print/report_line.h"
#include "search/keywords.h"
#include "util/strings.h"

std::vector<std::string> print_wrap(const char* text, size_t length, int width) {
  // Room for every line: at the widths reports use, a line takes at least one character
  // and the space after it.
  size_t most = length / 2 + 2;
  size_t line_size = static_cast<size_t>(width) + 1;
  std::vector<char> lines(most * line_size);
  int16_t count = 0;
  util_wrap_fixed(text, static_cast<int>(length), width, lines.data(), line_size, static_cast<int>(most), &count);
  std::vector<std::string> out;
  for (int16_t i = 0; i < count; ++i) out.emplace_back(&lines[static_cast<size_t>(i) * line_size]);
  return out;
}

std::string print_author_list(const char* fields, int count, int width, bool allow_wildcard) {
  std::string list;
  char key[SURNAME_KEY_BYTES];
  const Wildcard wildcard = allow_wildcard ? Wildcard::ALLOWED : Wildcard::DROPPED;
  for (int i = 0; i < count; ++i) {
    // Slot i starts at i * width. A slot that yields no key is skipped before the separator is
    // added, so it leaves no stray "; ".
    if (!search_surname_key(fields + i * width, width, key, wildcard)) continue;
    if (!list.empty()) list += "; ";
    list += key;
  }
  return list;
}

std::string print_trimmed(const char* field, int width) {
  return std::string(field, static_cast<size_t>(util_trimmed_length(field, width)));
}
