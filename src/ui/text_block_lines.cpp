// The comment editor's operations on whole lines: insert, delete, split, join, word wrap,
// reflow and paragraph refill. Lines are moved by copying their characters: the pointer
// array is the caller's.
#include <algorithm>

#include "ui/text_block_internal.h"
#include "util/strings.h"

namespace text_block {

namespace {

void copy_line(const TextBlockEditor& e, int to, int from) {
  std::memcpy(line_at(e, to), line_at(e, from), static_cast<size_t>(e.columns));
}

void blank_line(const TextBlockEditor& e, int line) {
  std::memset(line_at(e, line), ' ', static_cast<size_t>(e.columns));
}

int first_non_space(const TextBlockEditor& e, int line) {
  const char* s = line_at(e, line);
  int c = 0;
  while (c < e.columns && s[c] == ' ') ++c;
  return c;
}

// Appends a line's words to w, each followed by one space. False, appending nothing,
// when they do not all fit.
template <int N>
bool append_words(WorkString<N>& w, const char* s, int n) {
  const int before = w.length;
  for (int c = 0; c < n;) {
    if (s[c] == ' ') {
      ++c;
      continue;
    }
    int end = c;
    while (end < n && s[end] != ' ') ++end;
    if (!w.append(s + c, end - c) || !w.append(' ')) {
      w.length = before;
      return false;
    }
    c = end;
  }
  return true;
}

}  // namespace

bool is_blank(const TextBlockEditor& e, int line) { return text_length(e, line) == 0; }

int text_length(const TextBlockEditor& e, int line) { return util_trimmed_length(line_at(e, line), e.columns); }

bool room_for_a_line(const TextBlockEditor& e) { return e.current < e.line_count - 1 && is_blank(e, e.line_count - 1); }

void open_line_after(TextBlockEditor& e, int line) {
  for (int k = e.line_count - 1; k > line + 1; --k) copy_line(e, k, k - 1);
  blank_line(e, line + 1);
}

void delete_line(TextBlockEditor& e, int line) {
  for (int k = line; k < e.line_count - 1; ++k) copy_line(e, k, k + 1);
  blank_line(e, e.line_count - 1);
}

void split_line(TextBlockEditor& e) {
  open_line_after(e, e.current);
  char* s = line_at(e, e.current);
  const auto n = static_cast<size_t>(e.columns - e.col);
  std::memcpy(line_at(e, e.current + 1), s + e.col, n);
  std::memset(s + e.col, ' ', n);
}

bool join_next_line(TextBlockEditor& e) {
  const int cur = e.current;
  if (cur >= e.line_count - 1 || line_at(e, cur)[e.columns - 1] != ' ') return false;
  // The rest of the work string reads as spaces: the next line's part is padded.
  WorkString<TEXT_BLOCK_WORK_SIZE> w;
  const int first = first_non_space(e, cur + 1);
  if (!w.append(line_at(e, cur), text_length(e, cur)) || !w.append(' ') ||
      !w.append(line_at(e, cur + 1) + first, e.columns - first))
    return false;
  put_line(e, cur, w, 0, e.columns);
  put_line(e, cur + 1, w, e.columns, e.columns);
  if (is_blank(e, cur + 1)) delete_line(e, cur + 1);
  return true;
}

bool word_wrap(TextBlockEditor& e, char typed) {
  if (!room_for_a_line(e)) return false;
  const int cur = e.current;
  open_line_after(e, cur);
  char* s = line_at(e, cur);
  char* next = line_at(e, cur + 1);
  int space = e.columns - 2;
  while (space >= 0 && s[space] != ' ') --space;
  int n = 0;
  if (space >= 0) {
    // The word after the last space moves down; the last column keeps its character.
    n = e.columns - 2 - space;
    std::memcpy(next, s + space + 1, static_cast<size_t>(n));
    std::memset(s + space + 1, ' ', static_cast<size_t>(n));
  }
  next[n] = typed;
  e.col = static_cast<int16_t>(std::min(n + 1, e.columns - 1));
  move_down(e);
  return true;
}

bool reflow(TextBlockEditor& e, const char* rebuilt, int length, bool write) {
  const int columns = e.columns;
  WorkString<TEXT_BLOCK_WORK_SIZE> a;
  if (!a.append(rebuilt, length)) return false;
  int line = e.current;
  for (;;) {
    int keep = 0, overflow = 0;
    if (a.at(columns - 1) == ' ' || a.at(columns) == ' ') {
      keep = overflow = columns;
      while (overflow < a.length && a.text[overflow] == ' ') ++overflow;
    } else {
      // Break after the last space that leaves no more than a line to carry; with none,
      // the line keeps what a line cannot carry. (The work string is shorter than two
      // lines here, so the kept part always fits; the bound only guards the line.)
      int m = a.length - columns;
      for (int i = columns - 1; i >= m; --i)
        if (a.text[i] == ' ') {
          m = i + 1;
          break;
        }
      keep = overflow = std::min(m, columns);
    }
    if (write) put_line(e, line, a, 0, keep);
    // Nothing carried over: the following lines stay as they are.
    if (overflow >= a.length) return true;
    if (line == e.line_count - 1) return false;
    ++line;
    WorkString<TEXT_BLOCK_WORK_SIZE> next;
    if (!next.append(a.text + overflow, a.length - overflow) || !next.append(' ') ||
        !next.append(line_at(e, line), text_length(e, line)))
      return false;
    a = next;
    if (a.length <= columns) {
      if (write) put_line(e, line, a, 0, a.length);
      return true;
    }
  }
}

void reformat_paragraph(TextBlockEditor& e) {
  const int cur = e.current;
  if (is_blank(e, cur)) return;
  // The paragraph ends at the first blank line, at the end of the text, or where its
  // words would overflow the paragraph buffer.
  WorkString<TEXT_BLOCK_PARAGRAPH_SIZE> words;
  int end = cur;
  while (end < e.line_count && !is_blank(e, end) && append_words(words, line_at(e, end), e.columns)) ++end;

  const int columns = e.columns;
  int out = cur;
  int start = 0;
  while (start < words.length && out < end) {
    int last = start + columns - 1;
    if (words.at(last) != ' ' && words.at(last + 1) != ' ') {
      // A word crosses the end of the line: it goes to the next one.
      int space = last;
      while (space > start && words.at(space) != ' ') --space;
      if (words.at(space) == ' ') last = space;
    }
    while (last > start && words.at(last) == ' ') --last;
    put_line(e, out++, words, start, last - start + 1);
    start = last + 1;
    while (start < words.length && words.at(start) == ' ') ++start;
  }
  const int fewer = end - out;
  if (fewer <= 0) return;
  for (int k = out; k + fewer < e.line_count; ++k) copy_line(e, k, k + fewer);
  for (int k = e.line_count - fewer; k < e.line_count; ++k) blank_line(e, k);
}

}  // namespace text_block
