// Helpers for fixed-width, space-padded text fields and terminated texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

// The ASCII digits 0-9, whatever the character type's signedness.
inline bool util_is_digit(int c) { return c >= '0' && c <= '9'; }

// Whether the eight characters are all digits, tested at once: each byte is 0x30 to
// 0x3F, and adding 6 leaves it below 0x40 (no byte carries into the next).
inline bool util_eight_digits(const char* text) {
  uint64_t eight;
  std::memcpy(&eight, text, sizeof eight);
  constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0, kThrees = 0x3030303030303030, kSixes = 0x0606060606060606;
  return (eight & kHigh) == kThrees && ((eight + kSixes) & kHigh) == kThrees;
}

// n less the field's trailing spaces; 0 for an all-space field.
int16_t util_trimmed_length(const char* field, int n);

// True when the first n characters of the field are all spaces (or n is 0). Eight or four
// at a time, the last ones overlapping those before: the search asks it of every criteria
// field.
inline bool util_is_blank(const char* field, int n) {
  constexpr uint64_t kEightSpaces = 0x2020202020202020;
  constexpr uint32_t kFourSpaces = 0x20202020;
  uint64_t eight, differs = 0;
  if (n < static_cast<int>(sizeof eight)) {
    if (n < static_cast<int>(sizeof kFourSpaces)) {
      for (int i = 0; i < n; ++i) differs |= static_cast<unsigned char>(field[i] ^ ' ');
      return differs == 0;
    }
    uint32_t head, tail;
    std::memcpy(&head, field, sizeof head);
    std::memcpy(&tail, field + n - sizeof tail, sizeof tail);
    return ((head ^ kFourSpaces) | (tail ^ kFourSpaces)) == 0;
  }
  for (int i = 0; i + static_cast<int>(sizeof eight) <= n; i += sizeof eight) {
    std::memcpy(&eight, field + i, sizeof eight);
    differs |= eight ^ kEightSpaces;
  }
  std::memcpy(&eight, field + n - sizeof eight, sizeof eight);
  return (differs | (eight ^ kEightSpaces)) == 0;
}

// util_is_blank for a field whose width is known at compile time: its eight-character
// words laid out by the compiler, the last overlapping the one before it.
template <size_t N>
[[gnu::always_inline]] inline bool util_is_blank(const char (&field)[N]) {
  if constexpr (N < sizeof(uint64_t)) {
    return util_is_blank(field, static_cast<int>(N));
  } else {
    constexpr size_t kWord = sizeof(uint64_t);
    auto differs = [&field](size_t at) {
      uint64_t eight;
      std::memcpy(&eight, field + at, kWord);
      return eight ^ 0x2020202020202020;
    };
    return [&]<size_t... I>(std::index_sequence<I...>) {
      return (differs(I * kWord < N - kWord ? I * kWord : N - kWord) | ...) == 0;
    }
    (std::make_index_sequence<(N + kWord - 1) / kWord>{});
  }
}

// Copies the field less its trailing spaces and terminates it (output: n + 1 bytes).
void util_copy_trimmed(const char* field, int n, char* output);

// Copies a terminated text less its leading spaces; a text of spaces only is copied
// unchanged.
void util_strip_leading(const char* text, char* output);

// Position of the first c among the first n characters of set, or -1.
int16_t util_char_index(const char* set, int n, char c);

// 1 if all n characters are digits, 2 if digits and at least one space, else 0.
int16_t util_check_digits(const char* field, int n);
// The same with letters A-Z, a-z and digits as the accepted characters.
int16_t util_check_alnum(const char* field, int n);

// Fills the field with pad, then copies the line less its trailing newline, at most
// width characters. A line without a newline (the end of a file) keeps all of its text.
void util_line_to_field(const char* line, char* field, int width, char pad);

// Copies the width characters of the field, then a newline and the terminator
// (output: width + 2 bytes).
void util_field_to_line(const char* field, int width, char* output);

// Word-wraps the field (its first length characters, trailing spaces dropped) into
// lines of at most width characters. Line number i is written, terminated, at
// lines + i * line_size; line_size must be at least width + 1. At most max_lines lines
// are written; any further text is dropped. The number written goes to *line_count.
void util_wrap_fixed(const char* field, int length, int width, char* lines, size_t line_size, int max_lines,
                     int16_t* line_count);

// The same into an array of line buffers, sized by the array.
template <size_t Rows, size_t Cols>
void util_wrap_fixed(const char* field, int length, int width, char (&lines)[Rows][Cols], int16_t* line_count) {
  static_assert(Cols >= 2 && Rows >= 1);
  if (width > static_cast<int>(Cols) - 1) width = static_cast<int>(Cols) - 1;
  util_wrap_fixed(field, length, width, &lines[0][0], Cols, static_cast<int>(Rows), line_count);
}

// Frees the block *p holds, if any, and clears the pointer. Blocks come from calloc.
template <typename T>
void util_free(T** p) {
  if (p && *p) {
    std::free(const_cast<void*>(static_cast<const void*>(*p)));
    *p = nullptr;
  }
}
