// Random keys against a model of the lines: after every key the model checks what that
// kind of key may do to the text and the cursor, that nothing is lost but by a delete,
// that a beep changed nothing, that no byte outside the lines' columns was written, and
// that the screen shows what a full redraw would.
#include <algorithm>
#include <cstdio>
#include <random>

#include "ui/text_block_fixture.h"

namespace textblocktest {
namespace {

// One window setup with the numbers it must produce. columns and rows are the expected results,
// asserted after the editor starts, so a change to rect, margin, font or line_size has to be
// matched there by hand.
struct Geometry {
  const char* name;
  Rect rect;
  int16_t margin;
  int font_w, font_h;
  int line_count, line_size;
  bool status;
  int columns, rows;
  int seeds;   // of kKeysPerSeed keys each
  bool dense;  // starts with every line full of words
};

// The tiny window is 48 by 42 pixels, which an 8 by 14 font divides into 6 columns and 3 rows; its
// 5 lines therefore have to scroll. In tiny and wide, line_size is one more than the columns.
const Geometry kGeometries[] = {
    {"comments", kWindow, kMargin, 8, 14, kLines, kLineSize, true, kColumns, kRows, 25, false},
    {"tiny", {200, 200, 247, 241}, 0, 8, 14, 5, 7, false, 6, 3, 25, false},
    // 160 cells across hold 128 columns; 60 rows show the 40 lines; a paragraph of 40
    // full lines is more than the paragraph buffer holds.
    {"wide", {0, 0, 639, 479}, 0, 4, 8, 40, 129, false, TEXT_BLOCK_MAX_COLUMNS, 40, 4, true},
};

// With 25 seeds a geometry gets 50000 keys; the wide one, with 4 seeds, gets 8000.
constexpr int kKeysPerSeed = 2000;

// The groups follow what Model::check expects of a key, so a key moved between them is judged by
// other rules. These may change the line, leave the text alone and renew the undo copy.
const KeyCode kMoves[] = {KEY_UP, KEY_DOWN, KEY_ENTER, KEY_PGUP, KEY_PGDN, KEY_CTRL_HOME, KEY_CTRL_END};
// These leave the text alone and do not renew the undo copy. If one of them left the line, a later
// undo would be checked against the wrong line.
const KeyCode kLineMoves[] = {KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_END, KEY_TAB, KEY_SHIFT_TAB, KEY_INS};
const KeyCode kLineOps[] = {KEY_CTRL_ENTER, KEY_CTRL_BACKSPACE, KEY_ALT_S, KEY_ALT_J, KEY_ALT_P};
const KeyCode kIgnored[] = {KEY_F5, KEY_ESC, 1, 31, 1045};

template <size_t N>
bool among(KeyCode key, const KeyCode (&set)[N]) {
  return std::find(std::begin(set), std::end(set), key) != std::end(set);
}

// Draws a key by weight out of 100: 50 typed characters (36 letters, 12 spaces, 2 codes from 128
// up), 18 moves in the line, 8 other moves, 7 deletes, 10 line operations, 5 undos and 2 ignored
// keys.
KeyCode random_key(std::mt19937& rng) {
  // Taking the set by reference keeps its array type, which std::size needs.
  auto pick = [&](auto& set) { return set[rng() % std::size(set)]; };
  const unsigned r = rng() % 100;
  if (r < 36) return static_cast<KeyCode>('a' + rng() % 5);
  if (r < 48) return ' ';
  if (r < 50) return static_cast<KeyCode>(128 + rng() % 128);
  if (r < 68) return pick(kLineMoves);
  if (r < 76) return pick(kMoves);
  if (r < 83) return rng() % 2 ? KEY_BACKSPACE : KEY_DEL;
  if (r < 93) return pick(kLineOps);
  if (r < 98) return KEY_ALT_U;
  return pick(kIgnored);
}

// Lines of random words: some blank, some full to the last column; all full when dense.
std::map<int, std::string> random_text(std::mt19937& rng, int count, int columns, bool dense) {
  std::map<int, std::string> text;
  for (int i = 0; i < count; ++i) {
    // A line left out of the map is one the caller gave no text for; about 40 in 100 are skipped
    // unless dense.
    if (!dense && rng() % 100 < 40) continue;
    const bool full = dense || rng() % 4 == 0;
    const int target = full ? columns : 1 + static_cast<int>(rng() % static_cast<unsigned>(columns));
    std::string s;
    while (static_cast<int>(s.size()) < target) {
      if (!s.empty()) s.append(1 + rng() % 2, ' ');
      s.append(1 + rng() % 9, static_cast<char>('a' + rng() % 5));
    }
    // The last word usually overshoots and is cut here. With a target of 6, "aaaaa" plus two
    // spaces and a word becomes "aaaaa ", so even a full line can end in a space.
    s.resize(static_cast<size_t>(target));
    text[i] = s;
  }
  return text;
}

// Everything a refused key must leave alone. The defaulted comparison takes in top and insert too,
// so a beep that scrolled the window or switched the mode is also caught.
struct State {
  std::vector<std::string> lines;
  int line, col, top;
  uint8_t insert;
  bool operator==(const State&) const = default;
};

// The sorted characters of all lines without spaces, so two texts compare equal when words have
// only moved between lines. "ab " and " a" with 'c' added give "aabc"; the default added space is
// erased again and changes nothing.
std::string non_spaces(const std::vector<std::string>& lines, char added = ' ') {
  std::string all(1, added);
  for (const auto& l : lines) all += l;
  std::erase(all, ' ');
  std::sort(all.begin(), all.end());
  return all;
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Predicts what a key must do from the state before it. Where the exact text is too involved to
// predict, as in a word wrap, join or refill, it falls back on weaker rules: the same characters,
// and nothing changed above the cursor. It also carries its own undo copy from key to key, so
// check must see the keys in order.
class Model {
 public:
  Model(int columns, int line_count) : columns_(columns), count_(line_count) {}

  // Records the line and column that KEY_ALT_U must bring back. It has to be called once before
  // the first key, as check reads the copy without asking whether there is one.
  void save(const State& s) {
    saved_ = s.lines[s.line];
    saved_col_ = s.col;
  }

  // What is wrong with after, the state the key left, or "".
  std::string check(KeyCode key, const State& before, const State& after, bool beeped) {
    fault_.clear();
    const auto& b = before.lines;
    const int cur = before.line, c0 = before.col, last = count_ - 1;
    // A new line pushes the last one out, so there is room only if that one is blank, and only if
    // the cursor is above it.
    const bool room = cur < last && blank(b[last]);
    if (beeped) {
      expect(after == before, "a refusal changed something");
      expect(can_refuse(key), "a beep for a key that is never refused");
    }
    // Starts as the old text, so a branch that leaves it alone demands that the key change
    // nothing.
    std::vector<std::string> exact = b;  // the text the key must leave, when it is known
    bool known = true;
    int line = cur, col = c0;  // the cursor it must leave, when known
    bool cursor_known = true;
    bool saves = false;
    // The delete and undo keys are tested ahead of this in the chain below, so it decides only for
    // what is left over.
    const bool typed = key >= 32 && key <= 255 && key != KEY_CTRL_BACKSPACE;

    // Undo restores the line under the cursor and does not renew the copy, so a second undo must
    // give the same line and column again.
    if (key == KEY_ALT_U) {
      exact[cur] = saved_;
      col = saved_col_;
    } else if (among(key, kLineMoves) || among(key, kIgnored)) {
      cursor_known = false;
    } else if (among(key, kMoves)) {
      cursor_known = false;
      saves = true;
    } else if (key == KEY_BACKSPACE) {
      // At column 0 backspace must change nothing. Elsewhere the rest of the line closes up and a
      // space refills the end: "abc " with the cursor at 2 becomes "ac  " with the cursor at 1.
      if (c0 > 0) {
        exact[cur].erase(static_cast<size_t>(c0 - 1), 1);
        exact[cur] += ' ';
        col = c0 - 1;
      }
    } else if (key == KEY_DEL) {
      exact[cur].erase(static_cast<size_t>(c0), 1);
      exact[cur] += ' ';
    } else if (key == KEY_CTRL_BACKSPACE) {
      // The lines below move up and a blank one fills the end, so the count stays the same; the
      // cursor keeps its line and column.
      exact.erase(exact.begin() + cur);
      exact.push_back(std::string(columns_, ' '));
      saves = true;
    } else if (key == KEY_CTRL_ENTER || key == KEY_ALT_S) {
      expect(beeped == !room, "the room for a new line was misjudged");
      if (room) {
        exact.insert(exact.begin() + cur + 1, std::string(columns_, ' '));
        exact.pop_back();
        if (key == KEY_ALT_S) {
          // The split moves the text from the cursor to the start of the new line and blanks it
          // here: "ab cd " at column 3 becomes "ab    " and "cd    ". The cursor stays, unlike
          // with KEY_CTRL_ENTER, which goes to the start of the new line.
          exact[cur + 1].replace(0, columns_ - c0, b[cur].substr(c0));
          exact[cur].replace(c0, columns_ - c0, columns_ - c0, ' ');
        } else {
          line = cur + 1;
          col = 0;
        }
      }
      saves = true;
    } else if (key == KEY_ALT_J || key == KEY_ALT_P) {
      // A join must be refused on the last line or when the cursor's line is filled in its last
      // column, and in no other case.
      if (key == KEY_ALT_J) expect(beeped == (cur == last || b[cur][columns_ - 1] != ' '), "join misjudged");
      expect(non_spaces(after.lines) == non_spaces(b), "a join or refill lost or made characters");
      // A refill started on a blank line must leave the text as it was; for other joins and
      // refills the result is not predicted.
      known = key == KEY_ALT_P && blank(b[cur]);
      saves = true;
    } else if (typed) {
      const char ch = static_cast<char>(key);
      // A non-space typed in the last column wraps the word in either mode. A space there just
      // goes on to the next line.
      const bool wrap = c0 == columns_ - 1 && ch != ' ';
      // Inserting shifts the line right, so a character in the last column has to go somewhere
      // else. When that column holds a space, the space is dropped and the line can be predicted
      // exactly.
      const bool pushes = !wrap && before.insert && b[cur][columns_ - 1] != ' ';
      if (c0 + 1 < columns_) {
        col = c0 + 1;
      } else {
        col = 0;
        // Past the last column of the last line there is nowhere to go, so the cursor returns to
        // column 0 of the same line.
        line = std::min(cur + 1, last);
      }
      if (wrap) {
        expect(beeped == !room, "the room for a word wrap was misjudged");
        expect(beeped || after.line == cur + 1, "a word wrap left the cursor off the new line");
        cursor_known = false;
      } else if (!before.insert) {
        exact[cur][static_cast<size_t>(c0)] = ch;
      } else if (!pushes) {
        exact[cur].insert(static_cast<size_t>(c0), 1, ch);
        exact[cur].pop_back();
      } else if (cur == last) {
        // On other lines a push may be refused or accepted, so a beep there is not judged beyond
        // the general rules.
        expect(beeped, "insertion into a full last line was not refused");
      }
      if (wrap || pushes) {
        known = false;
        // The accepted character must be the one addition. A typed space adds nothing to the
        // comparison, since spaces are removed from both sides.
        if (!beeped) expect(non_spaces(after.lines) == non_spaces(b, ch), "typing lost or made characters");
      }
      // Plain typing within a line keeps the old undo copy, so that undo can take back several
      // keys at once.
      saves = wrap || pushes || line != cur;
    } else {
      fault_ = "key not modelled";
    }

    // A refusal has already been compared with the state before it. Leaving here also keeps the
    // undo copy, which a refused key must not renew.
    if (beeped) return fault_;
    if (known) expect(after.lines == exact, "the text differs from the model's");
    if (!known)
      for (int i = 0; i < cur; ++i) expect(after.lines[i] == b[i], "a line before the cursor changed");
    if (cursor_known) expect(after.line == line && after.col == col, "the cursor differs from the model's");
    // The copy is of the state after the key: undo goes back to the line as the cursor found it on
    // arrival.
    if (saves) save(after);
    return fault_;
  }

 private:
  // KEY_ALT_P, the deletes and the moves are absent, so a beep from one of them counts as a fault.
  static bool can_refuse(KeyCode key) {
    return key == KEY_CTRL_ENTER || key == KEY_ALT_S || key == KEY_ALT_J || (key >= 32 && key <= 255 && key != 127);
  }
  void expect(bool ok, const char* what) {
    // Keeps the first fault, as later ones are often its consequences.
    if (!ok && fault_.empty()) fault_ = what;
  }

  int columns_, count_;
  std::string saved_;
  int saved_col_ = 0;
  std::string fault_;
};

class TextBlockRandomTest : public TextBlockTest {
 protected:
  State state(const GuardedLines& lines, int columns) const {
    // The editor's row counts from the top of the window; adding top gives the line's index in the
    // text, which is what the model works with.
    return {lines.texts(columns), editor.top + editor.row, editor.col, editor.top, editor.insert};
  }
  // The window's pixels into p, which keeps its storage from key to key.
  static void window_pixels(const Rect& r, std::vector<uint8_t>& p) {
    const uint8_t* screen = platform::machine().display().pixels();
    p.clear();
    // The rectangle includes its right and bottom edges, hence the + 1 and the <=. The screen has
    // one byte to a pixel and 640 to a row.
    for (int y = r.y1; y <= r.y2; ++y) p.insert(p.end(), screen + y * 640 + r.x1, screen + y * 640 + r.x2 + 1);
  }
  // Where the screen and the lines disagree (cells of an 8-pixel font only), or "".
  std::string screen_fault(const Geometry& g, const GuardedLines& lines) const {
    for (int r = 0; r < editor.rows; ++r) {
      std::string shown = read_cells(g.rect.x1 + g.margin, g.rect.y1 + g.margin + r * g.font_h, g.columns, kFg, kBg);
      std::string text = lines.text(editor.top + r, g.columns);
      if (r == editor.row) shown[editor.col] = text[editor.col];  // the cursor's cell
      if (shown != text) return "row " + std::to_string(r) + " shows \"" + shown + "\"";
    }
    return "";
  }
};

TEST_F(TextBlockRandomTest, RandomKeysKeepTheLinesWhole) {
  for (const Geometry& g : kGeometries) {
    FontHandle f = load_font(g.font_w, g.font_h);
    long keys_run = 0;
    std::vector<uint8_t> drawn, redrawn;
    for (int seed = 1; seed <= g.seeds; ++seed) {
      SCOPED_TRACE(std::string(g.name) + " seed " + std::to_string(seed));
      // The generator depends on the seed alone, and both it and the key number are in the trace,
      // so a failing run can be repeated.
      std::mt19937 rng(static_cast<unsigned>(seed));
      GuardedLines lines(g.line_count, g.line_size);
      lines.fill(g.columns, random_text(rng, g.line_count, g.columns, g.dense));
      ui_fill_rect(g.rect, kBg);
      ASSERT_TRUE(ui_text_block_start(editor, {.rect = g.rect,
                                               .margin_x = g.margin,
                                               .margin_y = g.margin,
                                               .lines = lines.pointers(),
                                               .line_count = static_cast<int16_t>(g.line_count),
                                               .line_size = lines.size(),
                                               .font = f,
                                               .fg = kFg,
                                               .bg = kBg,
                                               .start_mode = seed % 2 ? EditMode::INSERT : EditMode::OVERWRITE,
                                               .status_x = static_cast<int16_t>(g.status ? kStatusX : -1),
                                               .status_y = kStatusY,
                                               .status_fg = kStatusFg,
                                               .status_bg = kStatusBg,
                                               .undo_key = KEY_ALT_U}));
      ASSERT_EQ(editor.columns, g.columns);
      ASSERT_EQ(editor.rows, g.rows);
      Model model(g.columns, g.line_count);
      // Matches the undo copy to the line and column where the editor has just started.
      model.save(state(lines, g.columns));
      for (int k = 0; k < kKeysPerSeed; ++k, ++keys_run) {
        const KeyCode key = random_key(rng);
        SCOPED_TRACE("key " + std::to_string(k) + " code " + std::to_string(key));
        // Taken ahead of the first status update, with the after state taken behind the second, so
        // a status update that disturbed the text or cursor would fail the model too.
        const State before = state(lines, g.columns);
        // A beep is recognised by new tone events during the key.
        const size_t tones_before = machine->tones().events.size();
        ui_text_block_update_status(editor);
        ui_text_block_key(editor, key);
        ui_text_block_update_status(editor);
        const State after = state(lines, g.columns);

        ASSERT_EQ(lines.fence_fault(g.columns), "");
        // These bounds come before the screen check, which uses the cursor's column as an index.
        ASSERT_TRUE(editor.col >= 0 && editor.col < g.columns && editor.row >= 0 && editor.row < g.rows);
        ASSERT_TRUE(editor.top >= 0 && editor.top + g.rows <= g.line_count && editor.bottom == editor.top + g.rows - 1);
        ASSERT_EQ(model.check(key, before, after, machine->tones().events.size() > tones_before), "");

        // The pixels must be copied before the redraw overwrites them. The redraw also gives the
        // next key a complete window to start from, so a drawing fault is reported at the key that
        // caused it.
        window_pixels(g.rect, drawn);
        ui_text_block_draw_window(editor);
        window_pixels(g.rect, redrawn);
        ASSERT_TRUE(redrawn == drawn) << "the screen differs from a full redraw";
        if (g.font_w == 8) {
          ASSERT_EQ(screen_fault(g, lines), "");
        }
        if (g.status) {
          char want[48];
          std::snprintf(want, sizeof want, "Line %-4d Col %-4d %s", after.line + 1, after.col + 1,
                        editor.insert ? "Ins" : "Ovr");
          ASSERT_EQ(status_text(), want);
        }
      }
    }
    RecordProperty(std::string("keys_") + g.name, static_cast<int>(keys_run));
  }
}

}  // namespace
}  // namespace textblocktest
