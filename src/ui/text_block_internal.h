// The comment editor's own pieces, shared by its three files: line operations, drawing,
// cursor moves.
#pragma once

#include <cstring>

#include "ui/text_block_editor.h"

namespace text_block {

// A work string of at most N characters that reads as spaces past its end, so that
// "padded with spaces" needs no room of its own.
template <int N>
struct WorkString {
  char text[N];
  int length = 0;

  // False, appending nothing, when the characters do not fit.
  [[nodiscard]] bool append(const char* s, int n) {
    if (n < 0 || n > N - length) return false;
    std::memcpy(text + length, s, static_cast<size_t>(n));
    length += n;
    return true;
  }
  [[nodiscard]] bool append(char c) { return append(&c, 1); }
  char at(int i) const { return i >= 0 && i < length ? text[i] : ' '; }
};

inline char* line_at(const TextBlockEditor& e, int i) { return e.lines[i]; }
bool is_blank(const TextBlockEditor& e, int line);
// Characters up to and including the last non-space.
int text_length(const TextBlockEditor& e, int line);
// Writes n characters of w from position from into the line, padded with spaces.
template <int N>
void put_line(const TextBlockEditor& e, int line, const WorkString<N>& w, int from, int n) {
  char* s = line_at(e, line);
  for (int c = 0; c < e.columns; ++c) s[c] = c < n ? w.at(from + c) : ' ';
}

// A new line fits after the current one: the last line is blank and is not the current one.
bool room_for_a_line(const TextBlockEditor& e);
// The lines after line move down by one, the (blank) last one dropping off; line + 1 is blank.
void open_line_after(TextBlockEditor& e, int line);
// The lines after line move up over it; the last line becomes blank.
void delete_line(TextBlockEditor& e, int line);
// Alt+S at the cursor; the caller checked room_for_a_line.
void split_line(TextBlockEditor& e);
// Alt+J; false when it does not fit (nothing changed).
bool join_next_line(TextBlockEditor& e);
// Alt+P from the current line.
void reformat_paragraph(TextBlockEditor& e);
// A non-space typed in the last column; false when there is no line for the wrapped word.
bool word_wrap(TextBlockEditor& e, char typed);
// Carries the rebuilt current line (longer than a line) over the following lines. With
// write false nothing is written: the trial run. False when the text would pass the last
// line or a work buffer.
bool reflow(TextBlockEditor& e, const char* rebuilt, int length, bool write);

// Down and Up, scrolling the window at its edges.
void move_down(TextBlockEditor& e);
void move_up(TextBlockEditor& e);
// The current line and column, for the undo key.
void save_line(TextBlockEditor& e);

// Row r of the window from column a to b - 1, and the cursor when it is on that row.
void draw_row(const TextBlockEditor& e, int r, int a, int b);

// The refusal: 880 Hz for 0.2 second.
void beep();

}  // namespace text_block
