/*
 * Measures, checks, copies and wraps space-padded text that has no terminator, and converts
 * between it and terminated lines. Copying and wrapping take the end of the text from
 * util_trimmed_length, so a field's trailing spaces never reach their output. The digit and
 * alphanumeric checks share one loop and differ only in the characters accepted. Nothing is
 * allocated or kept between calls; the caller supplies buffers large enough for the result.
 */
#include "util/strings.h"

#include <bit>
#include <cstdint>
#include <cstring>

int16_t util_trimmed_length(const char* field, int n) {
  if (n < static_cast<int>(sizeof(uint64_t))) {
    while (n > 0 && field[n - 1] == ' ') --n;
    return static_cast<int16_t>(n > 0 ? n : 0);
  }
  // Eight characters at a time from the end, the last of them found by a bit scan, so
  // that a field costs no loop over its characters: the search asks this of every key.
  // The first word overlaps characters already seen to be spaces.
  constexpr uint64_t kEightSpaces = 0x2020202020202020;
  for (;;) {
    // With n = 10 the first word covers positions 2 to 9 and the next starts at 0, not at -6. The
    // short case above has left at least 8 characters, so the read at 0 stays inside the field.
    const int at = n >= 8 ? n - 8 : 0;
    uint64_t eight;
    std::memcpy(&eight, field + at, sizeof eight);
    if (uint64_t differs = eight ^ kEightSpaces) {
      // The last character is the top byte on a little-endian machine. If only byte 2 differs, by
      // 'A' ^ ' ' = 0x61, the highest set bit is 22, and 22 / 8 = 2.
      const int last = std::endian::native == std::endian::little ? (63 - std::countl_zero(differs)) / 8
                                                                  : 7 - std::countr_zero(differs) / 8;
      return static_cast<int16_t>(at + last + 1);
    }
    if (at == 0) return 0;
    n = at;
  }
}

void util_copy_trimmed(const char* field, int n, char* output) {
  int len = util_trimmed_length(field, n);
  std::memcpy(output, field, static_cast<size_t>(len));
  output[len] = '\0';
}

void util_strip_leading(const char* text, char* output) {
  const char* p = text;
  while (*p == ' ') ++p;
  if (*p == '\0') p = text;
  // memmove, because output may be the buffer that text is in.
  std::memmove(output, p, std::strlen(p) + 1);
}

int16_t util_char_index(const char* set, int n, char c) {
  for (int i = 0; i < n; ++i)
    if (set[i] == c) return static_cast<int16_t>(i);
  return -1;
}

namespace {

bool is_alnum(char c) { return util_is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A space never fails the check, so an all-space field gives 2; with n = 0 the result is 1.
template <typename Accept>
int16_t check_field(const char* field, int n, Accept accept) {
  bool space = false;
  for (int i = 0; i < n; ++i) {
    if (field[i] == ' ')
      space = true;
    else if (!accept(field[i]))
      return 0;
  }
  return space ? 2 : 1;
}

}  // namespace

int16_t util_check_digits(const char* field, int n) { return check_field(field, n, util_is_digit); }
int16_t util_check_alnum(const char* field, int n) { return check_field(field, n, is_alnum); }

void util_line_to_field(const char* line, char* field, int width, char pad) {
  if (width <= 0) return;
  std::memset(field, pad, static_cast<size_t>(width));
  size_t len = std::strlen(line);
  if (len > 0 && line[len - 1] == '\n') --len;
  if (len > static_cast<size_t>(width)) len = static_cast<size_t>(width);
  std::memcpy(field, line, len);
}

void util_field_to_line(const char* field, int width, char* output) {
  if (width < 0) width = 0;
  std::memcpy(output, field, static_cast<size_t>(width));
  output[width] = '\n';
  output[width + 1] = '\0';
}

void util_wrap_fixed(const char* field, int length, int width, char* lines, size_t line_size, int max_lines,
                     int16_t* line_count) {
  int count = 0;
  if (width > static_cast<int>(line_size) - 1) width = static_cast<int>(line_size) - 1;
  int c = util_trimmed_length(field, length);
  auto store = [&](int from, int len) {
    if (count >= max_lines) return;
    char* out = lines + static_cast<size_t>(count) * line_size;
    std::memcpy(out, field + from, static_cast<size_t>(len));
    out[len] = '\0';
    ++count;
  };
  if (width >= 1 && c > 0) {
    int i = 0;
    while (c - i > width && count < max_lines) {
      // "ONE TWO THREE" at width 8: j starts on the space at 7 and backs up to 6, so "ONE TWO" is
      // stored and the next line starts at 8.
      int j = i + width - 1;
      while (j > i && field[j] != ' ') --j;
      int end;  // one past the line's last character
      if (j == i) {
        end = i + width;  // no space after i: cut hard
      } else {
        while (j > i && field[j] == ' ') --j;
        end = j + 1;
      }
      store(i, end - i);
      i = end;
      while (i < c && field[i] == ' ') ++i;
    }
    if (i < c) store(i, c - i);
  }
  *line_count = static_cast<int16_t>(count);
}
