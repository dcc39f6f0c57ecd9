// The field helpers every reader passes file bytes through, over any bytes: number
// conversions, dates, trimming, lines to fields, and the fixed-width word wrap, whose
// lines must fit their width and, spaces aside, give back the field's text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "reader_fuzz.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/strings.h"

namespace {

std::string without_spaces(const char* text, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i)
    if (text[i] != ' ') out += text[i];
  return out;
}

// A field without zero bytes, so that each line reads whole as a terminated text.
void check_wrap(std::vector<char> field, int length, int width) {
  for (char& c : field)
    if (c == '\0') c = '~';
  char lines[12][21];
  int16_t count = -1;
  util_wrap_fixed(field.data(), length, width, lines, &count);
  if (count < 0 || count > 12) std::abort();
  const int cap = width < 20 ? width : 20;
  std::string joined;
  for (int i = 0; i < count; ++i) {
    size_t n = strnlen(lines[i], sizeof lines[i]);
    if (n == 0 || static_cast<int>(n) > cap) std::abort();
    joined += lines[i];
  }
  // Spaces aside, the lines are the field's text; only what follows a full table is lost.
  std::string want = without_spaces(field.data(), static_cast<size_t>(util_trimmed_length(field.data(), length)));
  std::string got = without_spaces(joined.data(), joined.size());
  if (cap >= 1 && count < 12 ? got != want : want.compare(0, got.size(), got) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv,
                                {std::string("\x06\x2A") + "AB CDEF GH  12.95   19940622",
                                 std::string("\x14\x50") + "  -32769 1e308 +7.5e-3 20781231 ABCDEFGHIJKLMNOPQRSTUVWX"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = data[0] % 32;
  const int length = data[1];
  std::vector<char> field(data + 2, data + size);
  field.resize(static_cast<size_t>(length) + 80, ' ');  // the field and room for the conversions
  const char* f = field.data();

  util_atoi_n(f, length);
  util_atol_n(f, length);
  util_parse_decimal(f, length, data[0] % 3);
  char date[16];
  util_format_day_number(util_parse_date(f, 1), 4, date);
  if (std::strlen(date) >= sizeof date) std::abort();
  util_check_digits(f, length);
  util_check_alnum(f, length);

  std::vector<char> copy(static_cast<size_t>(length) + 1);
  util_copy_trimmed(f, length, copy.data());
  std::string line(f, static_cast<size_t>(length));
  line = line.c_str();  // a terminated line ends at its first zero byte
  std::vector<char> member(static_cast<size_t>(width) + 1, 'x');
  util_line_to_field(line.c_str(), member.data(), width, ' ');
  if (member[static_cast<size_t>(width)] != 'x') std::abort();  // nothing past the width
  util_strip_leading(line.c_str(), copy.data());

  check_wrap(field, length, width);
  return 0;
}
