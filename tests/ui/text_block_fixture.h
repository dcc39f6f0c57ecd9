// The comment editor under test: a fixed-cell font whose glyphs can be read back from the
// screen, lines fenced by guard bytes, and the comments screen's window.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ui/furniture.h"
#include "ui/text_block_editor.h"
#include "ui/ui_test_support.h"

namespace textblocktest {

// A fixed-width font whose glyph c carries the code c in its top pixel row (most
// significant bit leftmost, for fonts 8 wide) above a solid block; the space is blank,
// as in a real font.
inline std::string coded_font(int width, int height) {
  std::string file{static_cast<char>(width), static_cast<char>(height)};
  const int row_bytes = (width + 7) / 8;
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < height; ++r)
      for (int b = 0; b < row_bytes; ++b) {
        const int bits = std::min(8, width - 8 * b);
        const auto mask = static_cast<uint8_t>(0xFF00 >> bits);
        if (c == ' ')
          file += '\0';
        else if (r == 0)
          file += static_cast<char>(b == 0 ? c & mask : 0);
        else
          file += static_cast<char>(mask);
      }
  return file;
}

// Line buffers of line_size bytes, each between guard bytes; the bytes past the editor's
// columns and its terminator hold '#', which the editor must leave alone.
class GuardedLines {
 public:
  static constexpr int kGuard = 16;
  static constexpr char kGuardByte = '\xA5';

  GuardedLines(int count, int line_size)
      : count_(count), size_(line_size), stride_(line_size + 2 * kGuard), store_(count * stride_, kGuardByte) {
    for (int i = 0; i < count; ++i) {
      std::memset(line(i), '#', static_cast<size_t>(line_size));
      pointers_.push_back(line(i));
    }
  }
  char* const* pointers() const { return pointers_.data(); }
  char* line(int i) { return &store_[i * stride_ + kGuard]; }
  const char* line(int i) const { return &store_[i * stride_ + kGuard]; }
  int count() const { return count_; }
  int16_t size() const { return static_cast<int16_t>(size_); }

  // Lines of columns characters: the given texts, the others blank.
  void fill(int columns, const std::map<int, std::string>& texts) {
    for (int i = 0; i < count_; ++i) {
      std::memset(line(i), ' ', static_cast<size_t>(columns));
      auto t = texts.find(i);
      if (t != texts.end()) std::memcpy(line(i), t->second.data(), std::min<size_t>(t->second.size(), columns));
    }
  }
  std::string text(int i, int columns) const { return {line(i), static_cast<size_t>(columns)}; }
  std::vector<std::string> texts(int columns) const {
    std::vector<std::string> all;
    for (int i = 0; i < count_; ++i) all.push_back(text(i, columns));
    return all;
  }
  // What is wrong with the bytes outside the columns, or "".
  std::string fence_fault(int columns) const {
    for (int i = 0; i < count_; ++i) {
      const char* s = line(i);
      for (int g = 1; g <= kGuard; ++g)
        if (s[-g] != kGuardByte || s[size_ - 1 + g] != kGuardByte) return "guard of line " + std::to_string(i);
      if (s[columns] != '\0') return "no terminator after line " + std::to_string(i);
      for (int c = columns + 1; c < size_; ++c)
        if (s[c] != '#') return "byte past the terminator of line " + std::to_string(i);
      if (std::memchr(s, '\0', static_cast<size_t>(columns))) return "NUL inside line " + std::to_string(i);
    }
    return "";
  }

 private:
  int count_, size_, stride_;
  std::string store_;
  std::vector<char*> pointers_;
};

// The comments screen's editor: 14 rows of 52 columns over 20 lines of 60 characters.
inline constexpr Rect kWindow = {138, 145, 567, 357};
inline constexpr int kMargin = 6;
inline constexpr int kColumns = 52;
inline constexpr int kRows = 14;
inline constexpr int kLines = 20;
inline constexpr int kLineSize = 61;
inline constexpr int16_t kFg = 0, kBg = 10;
inline constexpr int16_t kStatusX = 144, kStatusY = 366, kStatusFg = 15, kStatusBg = 12;

class TextBlockTest : public UiTest {
 protected:
  FontHandle font = nullptr;
  GuardedLines lines{kLines, kLineSize};
  TextBlockEditor editor{};

  void SetUp() override {
    UiTest::SetUp();
    font = load_font(8, 14);
    ui_fill_rect(kWindow, kBg);
  }
  FontHandle load_font(int width, int height) {
    const std::string name = "coded" + std::to_string(width) + "x" + std::to_string(height);
    disc.write(name, coded_font(width, height));
    int16_t status = 0;
    return gfx_font_load((disc / name).c_str(), FontMemory::ORDINARY, &status);
  }
  // The comments screen's layout over the fixture's lines.
  TextBlockLayout comments_layout(EditMode mode = EditMode::OVERWRITE) {
    return {.rect = kWindow,
            .margin_x = kMargin,
            .margin_y = kMargin,
            .lines = lines.pointers(),
            .line_count = kLines,
            .line_size = kLineSize,
            .font = font,
            .fg = kFg,
            .bg = kBg,
            .start_mode = mode,
            .status_x = kStatusX,
            .status_y = kStatusY,
            .status_fg = kStatusFg,
            .status_bg = kStatusBg,
            .undo_key = KEY_ALT_U};
  }
  // The comments screen's editor over the given texts.
  void start(EditMode mode, const std::map<int, std::string>& texts = {}) {
    lines.fill(kColumns, texts);
    ASSERT_TRUE(ui_text_block_start(editor, comments_layout(mode)));
  }
  // Each key as ui_edit_text_block handles it: the status line, then the key.
  void press(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) {
      ui_text_block_update_status(editor);
      ui_text_block_key(editor, k);
    }
    ui_text_block_update_status(editor);
  }
  size_t beeps() const {
    size_t n = 0;
    for (const auto& t : machine->tones().events) n += t.hertz == 880.0;
    return n;
  }
  // Reads n cells of an 8-pixel coded font from the screen at x, y; '?' where a cell is
  // not a glyph drawn in fg on bg.
  static std::string read_cells(int x, int y, int n, int16_t fg, int16_t bg) {
    std::string s;
    for (int c = 0; c < n; ++c) {
      int code = 0;
      bool clean = true;
      for (int p = 0; p < 8; ++p) {
        const uint8_t v = px(x + c * 8 + p, y);
        clean = clean && (v == fg || v == bg);
        code = code << 1 | (v == fg ? 1 : 0);
      }
      // A cell filled with bg holds no glyph: a blank.
      s += !clean ? '?' : code == 0 ? ' ' : static_cast<char>(code);
    }
    return s;
  }
  static std::string status_text() { return read_cells(kStatusX, kStatusY, 22, kStatusFg, kStatusBg); }
};

}  // namespace textblocktest
