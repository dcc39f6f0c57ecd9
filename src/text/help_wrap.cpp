#include <cstring>

#include "text/help_internal.h"
#include "util/strings.h"

namespace {

// The largest count of characters from text, at most limit, whose width fits.
int longest_fit(const char* text, int limit, int width) {
  int n = 0;
  while (n < limit && help_width(text, n + 1) <= width) ++n;
  return n;
}

}  // namespace

void help_wrap_text(const char* text, int16_t length, FontHandle font, int16_t width, int16_t* starts, int16_t* lengths,
                    int16_t* line_count, int16_t max_lines) {
  HelpFontScope scope(font);
  int16_t n = 0;
  int i = 0;
  while (i < length && n < max_lines) {
    int rest = length - i;
    if (help_width(text + i, rest) <= width) {
      starts[n] = static_cast<int16_t>(i);
      lengths[n++] = static_cast<int16_t>(rest);
      break;
    }
    int count = longest_fit(text + i, rest, width);
    if (count == 0) count = 1;  // not one character fits: take one, or nothing moves on
    int end = i + count;
    if (text[end] != ' ' && text[end - 1] != ' ') {
      int space = end - 1;
      while (space > i && text[space] != ' ') --space;
      if (text[space] == ' ') end = space + 1;  // else a word wider than the line is cut
    }
    starts[n] = static_cast<int16_t>(i);
    lengths[n++] = static_cast<int16_t>(end - i);
    i = end;
    while (i < length && text[i] == ' ') ++i;
  }
  *line_count = n;
}

void help_wrap_two_lines(const char* text, FontHandle font, int16_t width, char* first, char* second) {
  HelpFontScope scope(font);
  first[0] = second[0] = '\0';
  int length = static_cast<int>(std::strlen(text));
  if (length == 0) return;
  if (help_width(text, length) <= width) {
    std::memcpy(first, text, static_cast<size_t>(length) + 1);
    return;
  }
  int fits = longest_fit(text, length, width);
  int cut = fits;                      // no space: cut where the text stops fitting
  for (int p = fits - 1; p >= 0; --p)  // the last space among the characters that fit
    if (text[p] == ' ') {
      cut = p;
      break;
    }
  std::memcpy(first, text, static_cast<size_t>(cut));
  first[cut] = '\0';
  int rest = cut;
  while (rest < length && text[rest] == ' ') ++rest;
  int take = longest_fit(text + rest, length - rest, width);
  std::memcpy(second, text + rest, static_cast<size_t>(take));
  second[take] = '\0';
}

void help_fit_text(const char* field, int16_t length, FontHandle font, int16_t width, char* output) {
  HelpFontScope scope(font);
  int count = util_trimmed_length(field, length);
  while (count > 0 && help_width(field, count) > width) --count;
  std::memcpy(output, field, static_cast<size_t>(count));
  output[count] = '\0';
}
