/*
 * Feeds key sequences to the text block editor and compares what it leaves behind with
 * hand-written results: line buffers, cursor, window, beeps and screen pixels. A case table covers
 * the editing keys, and the tests after it cover the refusal tone, the status line, the drawing,
 * the modal loop and odd window sizes. In the table, typed texts and repeated keys are flattened
 * into one list of codes, which the fixture presses one by one on an editor freshly started over
 * refilled lines. The guard bytes around each buffer are checked too, so a write past the columns
 * fails a case even when the visible text is right. Within one test the editor, the screen and the
 * recorded tones carry over from step to step, so the order of the steps matters.
 */
#include <initializer_list>

#include "ui/text_block_fixture.h"

namespace textblocktest {
namespace {

// Keys of a case: texts typed character by character, single keys and repeated keys.
struct Piece {
  std::vector<KeyCode> codes;
  // The cast to uint8_t keeps a character above 127 from turning into a negative key code where
  // char is signed. The constructor is implicit so that a brace list can mix texts, keys and
  // repeats; an empty text adds no codes.
  Piece(const char* text) {  // NOLINT: typed text reads best without a wrapper
    for (const char* c = text; *c; ++c) codes.push_back(static_cast<uint8_t>(*c));
  }
  // {KEY_RIGHT, 6} becomes six codes, a bare key becomes one. The parentheses select the vector's
  // count-and-value constructor; braces would ask for a list holding the count and the key as its
  // elements.
  Piece(KeyCode key, int times = 1) : codes(static_cast<size_t>(times), key) {}  // NOLINT
};
// Joins the pieces in the order written: {{KEY_RIGHT, 6}, KEY_ALT_S} gives seven codes, six moves
// and then the split.
std::vector<KeyCode> keys(std::initializer_list<Piece> pieces) {
  std::vector<KeyCode> all;
  for (const Piece& p : pieces) all.insert(all.end(), p.codes.begin(), p.codes.end());
  return all;
}

// Five words in 49 columns, and a full line of 52: those words, a space, "jk".
const std::string kWords = "abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi";
// Needs kWords above it: namespace-scope objects of one source file are initialised in the order
// of their definitions, and kCases further down relies on both. The words fill columns 0 to 48, so
// "jk" ends in column 51, the last one.
const std::string kFull = kWords + " jk";
// Fills columns 0 to 50 and leaves column 51 blank, so End puts the cursor in the last column and
// the next key typed there meets the wrap rule. Parentheses are needed here: with braces the
// string would have two characters, the one with code 51 and 'x'.
const std::string kRun51(51, 'x');

// Gives each of the 20 lines the same text. With kFull there is no line with room for carried
// words, and the same map serves as start and as expected result because a refused insertion must
// change nothing.
std::map<int, std::string> all_lines(const std::string& text) {
  std::map<int, std::string> m;
  for (int i = 0; i < kLines; ++i) m[i] = text;
  return m;
}

struct EditCase {
  const char* name;
  // Nonzero starts the editor in insert mode, zero in overwrite mode.
  uint8_t insert;
  // Keyed by line number; lines not named start blank. Text beyond 52 characters would be cut off
  // by the fixture's fill.
  std::map<int, std::string> text;
  std::vector<KeyCode> keys;
  std::map<int, std::string> expected;  // the other lines are blank
  // The line counts from the start of the text, not from the top of the window, and both numbers
  // are zero-based, unlike those in the status line.
  int line, col;                        // the cursor afterwards
  // Number of 880 Hz tones the keys cause, one for each refused operation in these cases.
  size_t beeps = 0;
  int top = 0;
};

// clang-format off
const EditCase kCases[] = {
    // Word wrap while typing, in both modes.
    {"typed words wrap at the last column", 0, {}, keys({(kWords + " jklmnopqr").c_str()}),
     {{0, kWords}, {1, "jklmnopqr"}}, 1, 9},
    {"typed words wrap in insert mode too", 1, {}, keys({(kWords + " jklmnopqr").c_str()}),
     {{0, kWords}, {1, "jklmnopqr"}}, 1, 9},
    {"the last word (columns 41..50) moves down before the letter; column 51 stays", 0,
     {{0, "abcdefghi abcdefghi abcdefghi abcdefghij klmnopqrst"}, {1, "below"}}, keys({KEY_END, "u"}),
     {{0, "abcdefghi abcdefghi abcdefghi abcdefghij"}, {1, "klmnopqrstu"}, {2, "below"}}, 1, 11},
    {"a line without a space sends only the letter down", 0, {{0, kRun51}}, keys({KEY_END, "y"}),
     {{0, kRun51}, {1, "y"}}, 1, 1},
    {"word wrap is refused when the last line holds text", 0, {{0, kRun51}, {19, "end"}}, keys({KEY_END, "y"}),
     {{0, kRun51}, {19, "end"}}, 0, 51, 1},
    {"word wrap is refused on the last line", 1, {{19, kRun51}}, keys({KEY_CTRL_END, KEY_END, "y"}),
     {{19, kRun51}}, 19, 51, 1, 6},
    {"a space typed in the last column goes on to the next line", 0, {{0, kRun51}}, keys({KEY_END, " "}),
     {{0, kRun51}}, 1, 0},

    // Insertion into a full line.
    {"insertion into a full line carries its last word to the line below", 1, {{0, kFull}, {1, "next line"}},
     keys({"Z"}), {{0, "Z" + kWords}, {1, "jk next line"}}, 0, 1},
    {"the carried words push on through full lines to one with room", 1, {{0, kFull}, {1, kFull}, {2, "end"}},
     keys({"Z"}), {{0, "Z" + kWords}, {1, "jk " + kWords}, {2, "jk end"}}, 0, 1},
    {"insertion is refused when the full lines reach the last line", 1, all_lines(kFull), keys({"Z"}),
     all_lines(kFull), 0, 0, 1},
    {"insertion into a full last line is refused", 1, {{19, kFull}}, keys({KEY_CTRL_END, "Z"}), {{19, kFull}}, 19, 0,
     1, 6},
    {"an unbroken run of 53 keeps its first character; the line after the run stays", 1,
     {{0, std::string(52, 'x')}, {2, "keep"}}, keys({"y"}), {{0, "y"}, {1, std::string(52, 'x')}, {2, "keep"}}, 0,
     1},
    {"a space inserted in the last column of a full line", 1, {{0, kFull}}, keys({KEY_END, " "}),
     {{0, kWords + " j"}, {1, "k"}}, 1, 0},
    {"insertion before trailing spaces only shifts the line", 1, {{0, "bc"}}, keys({"a", KEY_END, "d"}),
     {{0, "abcd"}}, 0, 4},

    // Split and join at both ends.
    {"split at column 0 moves the whole line down", 0, {{0, "hello world"}, {1, "second"}}, keys({KEY_ALT_S}),
     {{1, "hello world"}, {2, "second"}}, 0, 0},
    {"split at the end opens a blank line", 0, {{0, "hello world"}, {1, "second"}}, keys({KEY_END, KEY_ALT_S}),
     {{0, "hello world"}, {2, "second"}}, 0, 11},
    {"split inside the line", 0, {{0, "hello world"}, {1, "second"}}, keys({{KEY_RIGHT, 6}, KEY_ALT_S}),
     {{0, "hello"}, {1, "world"}, {2, "second"}}, 0, 6},
    {"split is refused when the last line holds text", 0, {{0, "hello world"}, {19, "end"}},
     keys({{KEY_RIGHT, 6}, KEY_ALT_S}), {{0, "hello world"}, {19, "end"}}, 0, 6, 1},
    {"join takes the next line on after one space", 0, {{0, "hello"}, {1, "  world"}, {2, "third"}},
     keys({KEY_ALT_J}), {{0, "hello world"}, {1, "third"}}, 0, 0},
    {"join onto a blank line", 0, {{1, "world"}, {2, "third"}}, keys({KEY_ALT_J}), {{0, " world"}, {1, "third"}}, 0,
     0},
    {"join of a blank next line deletes it", 0, {{0, "hello"}, {2, "third"}}, keys({KEY_ALT_J}),
     {{0, "hello"}, {1, "third"}}, 0, 0},
    {"join that does not fit splits at the last column, inside a word", 0,
     {{0, kWords}, {1, "klmnopqrst uvwxyz"}}, keys({KEY_ALT_J}), {{0, kWords + " kl"}, {1, "mnopqrst uvwxyz"}}, 0, 0},
    {"join is refused when the last column holds a character", 0, {{0, kFull}, {1, "x"}}, keys({KEY_ALT_J}),
     {{0, kFull}, {1, "x"}}, 0, 0, 1},
    {"join is refused on the last line", 0, {{19, "end"}}, keys({KEY_CTRL_END, KEY_ALT_J}), {{19, "end"}}, 19, 0, 1,
     6},

    // Inserting and deleting lines.
    {"Ctrl+Enter opens a line below and goes to it", 0, {{0, "one"}, {1, "two"}}, keys({KEY_END, KEY_CTRL_ENTER}),
     {{0, "one"}, {2, "two"}}, 1, 0},
    {"Ctrl+Enter at the bottom row scrolls", 0, {{13, "row13"}}, keys({{KEY_DOWN, 13}, KEY_CTRL_ENTER}),
     {{13, "row13"}}, 14, 0, 0, 1},
    {"Ctrl+Enter is refused when the last line holds text", 0, {{0, "one"}, {19, "end"}}, keys({KEY_CTRL_ENTER}),
     {{0, "one"}, {19, "end"}}, 0, 0, 1},
    {"Ctrl+Backspace deletes the line", 0, {{0, "one"}, {1, "two"}, {19, "end"}}, keys({KEY_CTRL_BACKSPACE}),
     {{0, "two"}, {18, "end"}}, 0, 0},

    // Paragraphs.
    {"Alt+P packs three half-filled lines into one and moves the rest up", 0,
     {{0, "aaa bbb ccc"}, {1, "ddd   eee"}, {2, " fff ggg hhh"}, {4, "next para"}, {19, "end"}}, keys({KEY_ALT_P}),
     {{0, "aaa bbb ccc ddd eee fff ggg hhh"}, {2, "next para"}, {17, "end"}}, 0, 0},
    {"Alt+P sends a word crossing the last column to the next line", 0,
     {{0, "abcdefghi abcdefghi abcdefghi"}, {1, "abcdefghi abcdefghi abcdefghi"}, {2, "x"}, {4, "after"}},
     keys({{KEY_RIGHT, 3}, KEY_ALT_P}), {{0, kWords}, {1, "abcdefghi x"}, {3, "after"}}, 0, 3},
    {"Alt+P refills from the cursor's line on", 0, {{0, "aaa"}, {1, "bbb"}, {2, "ccc"}}, keys({KEY_DOWN, KEY_ALT_P}),
     {{0, "aaa"}, {1, "bbb ccc"}}, 1, 0},
    {"Alt+P on a blank line does nothing", 0, {{1, "aaa"}, {2, "bbb"}}, keys({KEY_ALT_P}), {{1, "aaa"}, {2, "bbb"}},
     0, 0},

    // Undo after each kind of change.
    {"undo after typing restores the line as the cursor found it", 0, {{0, "hello"}},
     keys({{KEY_RIGHT, 2}, "XY", KEY_ALT_U}), {{0, "hello"}}, 0, 0},
    {"undo after Backspace and Del", 0, {{0, "hello"}}, keys({KEY_END, KEY_BACKSPACE, KEY_HOME, KEY_DEL, KEY_ALT_U}),
     {{0, "hello"}}, 0, 0},
    {"undo restores the line as it was when the cursor came down to it", 0, {{0, "one"}, {1, "two"}},
     keys({KEY_END, KEY_DOWN, "s", KEY_ALT_U}), {{0, "one"}, {1, "two"}}, 1, 3},
    {"undo after a word wrap restores the new line as the wrap left it", 0, {{0, kRun51}},
     keys({KEY_END, "yzw", KEY_ALT_U}), {{0, kRun51}, {1, "y"}}, 1, 1},
    {"undo after a split restores the line as the split left it", 0, {{0, "hello world"}},
     keys({{KEY_RIGHT, 6}, KEY_ALT_S, "XX", KEY_ALT_U}), {{0, "hello"}, {1, "world"}}, 0, 6},
    {"undo after a reflowing insertion restores the line as the reflow left it", 1, {{0, kFull}},
     keys({"ZQ", KEY_ALT_U}), {{0, "Z" + kWords}, {1, "jk"}}, 0, 1},
    {"undo after Ctrl+Backspace", 0, {{0, "one"}, {1, "two"}}, keys({KEY_CTRL_BACKSPACE, "X", KEY_ALT_U}),
     {{0, "two"}}, 0, 0},
    {"undo after a join", 0, {{0, "hello"}, {1, "world"}}, keys({KEY_ALT_J, KEY_END, "!", KEY_ALT_U}),
     {{0, "hello world"}}, 0, 0},
    {"undo after a paragraph refill", 0, {{0, "aaa"}, {1, "bbb"}}, keys({KEY_ALT_P, {KEY_DEL, 3}, KEY_ALT_U}),
     {{0, "aaa bbb"}}, 0, 0},
    {"undo after a refused operation still undoes the typing before it", 0, {{0, "hello"}, {19, "end"}},
     keys({"J", KEY_ALT_S, KEY_ALT_U}), {{0, "hello"}, {19, "end"}}, 0, 0, 1},

    // Cursor keys.
    {"End on a full line stays in the last column; Shift+Tab goes back by stops", 0, {{0, kFull}},
     keys({KEY_END, KEY_SHIFT_TAB, KEY_SHIFT_TAB}), {{0, kFull}}, 0, 40},
    {"Tab stops every 8 columns up to the last column", 0, {}, keys({{KEY_TAB, 3}, KEY_RIGHT, KEY_SHIFT_TAB}), {}, 0,
     24},
    {"Tab past the last stop goes to the last column", 0, {}, keys({{KEY_TAB, 8}}), {}, 0, 51},
    {"Left stops at column 0, Right at the last column", 0, {}, keys({KEY_LEFT, {KEY_RIGHT, 60}}), {}, 0, 51},
    {"Down scrolls at the bottom row and stops at the last line", 0, {}, keys({{KEY_DOWN, 25}}), {}, 19, 0, 0, 6},
    {"Enter on the last line only goes to column 0", 0, {}, keys({KEY_CTRL_END, {KEY_RIGHT, 3}, KEY_ENTER}), {}, 19,
     0, 0, 6},
    {"Enter goes to column 0 of the next line and never splits", 0, {{0, "hello"}}, keys({{KEY_RIGHT, 3}, KEY_ENTER}),
     {{0, "hello"}}, 1, 0},
    {"Up on the top row scrolls back", 0, {}, keys({KEY_CTRL_END, {KEY_UP, 14}}), {}, 5, 0, 0, 5},
    {"PgDn moves the window, keeping the cursor row", 0, {}, keys({{KEY_DOWN, 2}, KEY_PGDN}), {}, 8, 0, 0, 6},
    {"PgDn with the last line shown goes to the bottom row", 0, {}, keys({{KEY_DOWN, 2}, KEY_PGDN, KEY_PGDN}), {}, 19,
     0, 0, 6},
    {"PgUp moves the window back, then goes to the top row", 0, {}, keys({KEY_CTRL_END, KEY_PGUP}), {}, 13, 0, 0, 0},
    {"PgUp on the first window goes to the top row", 0, {}, keys({{KEY_DOWN, 5}, KEY_PGUP}), {}, 0, 0},
    {"Ctrl+Home from the last window", 0, {}, keys({KEY_CTRL_END, {KEY_RIGHT, 4}, KEY_CTRL_HOME}), {}, 0, 0},
    {"Backspace at column 0 does nothing", 0, {{0, "abc"}}, keys({KEY_BACKSPACE}), {{0, "abc"}}, 0, 0},
    {"Backspace closes up the line", 0, {{0, "abXcd"}}, keys({{KEY_RIGHT, 3}, KEY_BACKSPACE}), {{0, "abcd"}}, 0, 2},
    {"Del in the last column clears it", 0, {{0, kFull}}, keys({KEY_END, KEY_DEL}), {{0, kWords + " j"}}, 0, 51},
    {"Ins switches overwrite to insert", 0, {{0, "abc"}}, keys({KEY_INS, "X"}), {{0, "Xabc"}}, 0, 1},
    {"keys the editor does not handle change nothing", 0, {{0, "abc"}}, keys({KEY_F5, 1045, 1, 31, KEY_ESC}),
     {{0, "abc"}}, 0, 0},
};
// clang-format on

TEST_F(TextBlockTest, EditCases) {
  for (const EditCase& c : kCases) {
    // Adds the case's name to failures reported from here on, including those raised inside the
    // fixture's start().
    SCOPED_TRACE(c.name);
    // The tone record is not cleared between cases, so a case is judged by the growth of the
    // count, not by the count itself.
    const size_t beeps_before = beeps();
    start(c.insert ? EditMode::INSERT : EditMode::OVERWRITE, c.text);
    press(c.keys);
    // Looks at all 20 lines, not just those the case names, so that text left behind or moved to a
    // wrong line is found.
    for (int i = 0; i < kLines; ++i) {
      auto e = c.expected.find(i);
      std::string want = e == c.expected.end() ? "" : e->second;
      // The buffers are padded with blanks, so "hello" has to be compared as those 5 letters and
      // 47 spaces.
      want.resize(kColumns, ' ');
      EXPECT_EQ(lines.text(i, kColumns), want) << "line " << i;
    }
    EXPECT_EQ(editor.top + editor.row, c.line);
    EXPECT_EQ(editor.col, c.col);
    EXPECT_EQ(editor.top, c.top);
    EXPECT_EQ(beeps() - beeps_before, c.beeps);
    // Each 61-byte buffer must still hold its terminator at index 52, '#' from 53 to 60 and whole
    // guard bytes on both sides.
    EXPECT_EQ(lines.fence_fault(kColumns), "");
  }
}

TEST_F(TextBlockTest, TheRefusalIsOneBeepOf880HertzForAFifthOfASecond) {
  start(EditMode::OVERWRITE, {{19, "end"}});
  press({KEY_CTRL_ENTER});
  const auto& events = machine->tones().events;
  // Two events make one beep: the tone starting and the silence, recorded as 0 Hz, that ends it.
  // The check is fatal because the lines below index both.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].hertz, 880.0);
  EXPECT_EQ(events[1].hertz, 0.0);
  EXPECT_NEAR(events[1].at - events[0].at, 0.2, 0.06);  // counted in whole ticks
}

TEST_F(TextBlockTest, StatusLineIsRedrawnOnlyWhenLineColumnWindowOrModeChange) {
  start(EditMode::OVERWRITE, {{0, "hello"}});
  // Draws the line once as a starting point; the steps below then test when it is drawn again.
  ui_text_block_update_status(editor);
  EXPECT_EQ(status_text(), "Line 1    Col 1    Ovr");
  struct Step {
    // The steps share one editor, so each starts where the one before left the cursor, window and
    // mode; moving or removing one changes the status expected of those after it.
    std::vector<KeyCode> keys;
    const char* status;  // null: not drawn again
  };
  // clang-format off
  const Step steps[] = {
      {keys({KEY_LEFT}), nullptr},  // already in column 0
      {keys({KEY_F5}), nullptr},
      {keys({KEY_DEL}), nullptr},   // the text changed, the cursor did not
      {keys({KEY_RIGHT}), "Line 1    Col 2    Ovr"},
      {keys({KEY_INS}), "Line 1    Col 2    Ins"},
      {keys({"x"}), "Line 1    Col 3    Ins"},
      {keys({KEY_ALT_U}), "Line 1    Col 1    Ins"},
      {keys({{KEY_DOWN, 13}}), "Line 14   Col 1    Ins"},
      {keys({KEY_DOWN}), "Line 15   Col 1    Ins"},  // the window scrolled under the same row
      {keys({KEY_PGDN}), "Line 20   Col 1    Ins"},
      {keys({KEY_PGDN}), nullptr},
      {keys({KEY_ALT_S}), nullptr},  // refused on the last line
      {keys({{KEY_TAB, 20}}), "Line 20   Col 52   Ins"},
  };
  // clang-format on
  const Rect status_area = {kStatusX, kStatusY, kStatusX + 22 * 8 - 1, kStatusY + 13};
  for (const Step& step : steps) {
    // Colour 3 is neither the status text's colour (15) nor its background (12). If nothing is
    // drawn the area stays 3; if only part of it is drawn, the untouched cells read back as '?'
    // and the text comparison fails.
    ui_fill_rect(status_area, 3);
    press(step.keys);
    if (step.status)
      EXPECT_EQ(status_text(), step.status);
    else
      EXPECT_EQ(px(kStatusX + 2, kStatusY + 5), 3) << "drawn again after " << step.keys[0];
  }
}

TEST_F(TextBlockTest, NoStatusLineWhenItsXIsMinusOne) {
  // Covers the window's margins as well, which the fixture's SetUp painted in the background
  // colour; they count as outside below.
  ui_fill_rect({0, 0, 639, 479}, 3);
  lines.fill(kColumns, {});
  TextBlockLayout layout = comments_layout();
  layout.status_x = -1;
  ASSERT_TRUE(ui_text_block_start(editor, layout));
  // Changes the column, the line and the mode, each of which would redraw a status line if there
  // were one.
  press(keys({"abc", KEY_DOWN, KEY_INS}));
  // Counts changed pixels outside the text cells. The cells start 6 pixels inside the window, at
  // 144,151; 52 columns of 8 end at x 559 and 14 rows of 14 end at y 346.
  int outside = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (px(x, y) != 3 && (x < 144 || x > 559 || y < 151 || y > 346)) ++outside;
  EXPECT_EQ(outside, 0);
}

TEST_F(TextBlockTest, TheWindowShowsItsLinesInCellsAndTheCursorInEachMode) {
  // Replaces the background colour from SetUp with 7, so that painted cells can be told from
  // untouched margins.
  ui_fill_rect(kWindow, 7);
  start(EditMode::OVERWRITE, {{0, "hello"}, {13, "row13"}, {14, "hidden"}});
  // Reads a window row back as text. The glyph codes sit in the top pixel row of each cell, so the
  // overwrite cursor's bar at the foot of a cell does not disturb the reading.
  auto row_text = [](int r) { return read_cells(144, 151 + 14 * r, kColumns, kFg, kBg); };
  std::string hello = "hello";
  hello.resize(kColumns, ' ');
  EXPECT_EQ(row_text(0), hello);
  EXPECT_EQ(row_text(13).substr(0, 6), "row13 ");
  // Only the cells are painted, not the margins.
  EXPECT_EQ(px(559, 151), kBg);
  EXPECT_EQ(px(560, 151), 7);
  EXPECT_EQ(px(144, 347), 7);
  EXPECT_EQ(px(143, 151), 7);

  press(keys({KEY_END}));  // a bar under the blank cell at column 5
  const int x5 = 144 + 5 * 8;
  // The bar takes the lowest two of the cell's 14 pixel rows, 12 and 13; row 11 must still be
  // background.
  EXPECT_EQ(px(x5, 151 + 12), kFg);
  EXPECT_EQ(px(x5 + 7, 151 + 13), kFg);
  EXPECT_EQ(px(x5, 151 + 11), kBg);
  press(keys({KEY_INS}));  // a block: the cell in swapped colours
  EXPECT_EQ(px(x5, 151 + 6), kFg);
  // Foreground and background are passed the other way round, so a blank cell under the block,
  // filled with the foreground colour, reads as a space.
  EXPECT_EQ(read_cells(x5, 151, 1, kBg, kFg), " ");
  press(keys({KEY_LEFT}));
  // Moving away must restore the old cell, or a trail of blocks would stay on the screen.
  EXPECT_EQ(px(x5, 151 + 6), kBg);
  EXPECT_EQ(px(x5 - 8, 151 + 6), kBg);  // the 'o' under the block
  EXPECT_EQ(read_cells(x5 - 8, 151, 1, kBg, kFg), "o");

  press(keys({KEY_PGDN}));
  EXPECT_EQ(row_text(8).substr(0, 7), "hidden ");
  EXPECT_EQ(row_text(7).substr(0, 6), "row13 ");
}

TEST_F(TextBlockTest, EditTextBlockEditsInPlaceUntilAnExitKey) {
  // The list of exit keys ends with 0.
  static const KeyCode exits[] = {KEY_ESC, KEY_F1, KEY_F7, KEY_F10, 0};
  lines.fill(kColumns, {{2, "kept"}});
  // Runs the whole modal editor once: two characters are waiting before it starts, and the given
  // codes come as it asks for keys. It returns the exit key that ended the run.
  auto run = [&](std::vector<int> codes) {
    machine->headless_keyboard().push_text("zz");  // typed before the editor: dropped
    keys_on_demand(std::move(codes));
    return ui_edit_text_block(comments_layout(), exits);
  };
  // F5 is not in the exit list, so editing goes on; F7 ends the run before 'q' is read. The check
  // below for a blank in column 2 would catch a 'q' typed there.
  EXPECT_EQ(run({'h', 'i', KEY_F5, KEY_F7, 'q'}), KEY_F7);
  EXPECT_EQ(lines.text(0, kColumns).substr(0, 3), "hi ");
  EXPECT_EQ(status_text(), "Line 1    Col 3    Ovr");
  // The layout's font is still the current one after the editor returns.
  EXPECT_EQ(gfx_font_current(), font);
  // Again over the same text: the cursor starts at line 0, column 0.
  EXPECT_EQ(run({'!', KEY_ALT_U, KEY_DOWN, KEY_DOWN, KEY_ESC}), KEY_ESC);
  // The '!' overwrote the 'h' and the undo brought it back, so the text left by the first run is
  // what the second run's undo restores.
  EXPECT_EQ(lines.text(0, kColumns).substr(0, 3), "hi ");
  EXPECT_EQ(lines.text(2, kColumns).substr(0, 5), "kept ");
  EXPECT_EQ(status_text(), "Line 3    Col 1    Ovr");
  EXPECT_EQ(lines.fence_fault(kColumns), "");
}

TEST_F(TextBlockTest, ShortLinesAndFewLinesBoundTheWindow) {
  // Lines of 31 bytes hold 30 columns, though the window would show 52.
  GuardedLines narrow(5, 31);
  // The 31st byte is for the terminator, so the blanks fill 30 columns.
  narrow.fill(30, {});
  TextBlockLayout layout = comments_layout();
  layout.lines = narrow.pointers();
  layout.line_count = 5;
  layout.line_size = narrow.size();
  layout.status_x = -1;
  ASSERT_TRUE(ui_text_block_start(editor, layout));
  // The shorter of the two widths counts: 52 columns fit in the window, 30 characters fit in a
  // line.
  EXPECT_EQ(editor.columns, 30);
  EXPECT_EQ(editor.rows, 5);                                           // no more rows than lines
  press(keys({"abcdefghi abcdefghi abcdefghij abc", {KEY_DOWN, 9}}));  // wraps at column 29
  EXPECT_EQ(narrow.text(0, 30), "abcdefghi abcdefghi           ");
  EXPECT_EQ(narrow.text(1, 30), "abcdefghij abc                ");
  EXPECT_EQ(editor.top + editor.row, 4);
  EXPECT_EQ(editor.top, 0);
  EXPECT_EQ(narrow.fence_fault(30), "");
  // A window of a line's width at most 128 columns: the undo copy's size.
  FontHandle thin = load_font(4, 8);
  // At 4 pixels a column the 640-pixel window has room for 160 columns and a 200-byte line for 199
  // characters, so neither of them sets the limit and the 128-column maximum does.
  GuardedLines wide(3, 200);
  wide.fill(128, {});
  ASSERT_TRUE(ui_text_block_start(editor, {.rect = {0, 0, 639, 100},
                                           .lines = wide.pointers(),
                                           .line_count = 3,
                                           .line_size = wide.size(),
                                           .font = thin,
                                           .fg = kFg,
                                           .bg = kBg,
                                           .undo_key = KEY_ALT_U}));
  EXPECT_EQ(editor.columns, TEXT_BLOCK_MAX_COLUMNS);
  // The window is 101 pixels high, room for 12 rows of 8, but there are three lines.
  EXPECT_EQ(editor.rows, 3);
  EXPECT_EQ(wide.fence_fault(128), "");
}

TEST_F(TextBlockTest, AWindowWithoutRoomOnlyWaitsForAnExitKey) {
  static const KeyCode exits[] = {KEY_ESC, 0};
  lines.fill(kColumns, {{0, "text"}});
  // Copies all 61 bytes of each line, not just the 52 columns, so that even a terminator written
  // by the editor would show as a change.
  const std::vector<std::string> before = lines.texts(kLineSize);
  ui_fill_rect({0, 0, 639, 479}, 3);
  // The first three keys would each alter the text in a window with room; here they must be
  // swallowed until Esc.
  keys_on_demand({'a', KEY_ALT_P, KEY_CTRL_BACKSPACE, KEY_ESC});
  TextBlockLayout layout = comments_layout();
  // Six pixels high, which the margins of 6 above and below use up, leaving no place for a
  // 14-pixel row although the width is unchanged.
  layout.rect = {138, 145, 567, 150};
  EXPECT_EQ(ui_edit_text_block(layout, exits), KEY_ESC);
  EXPECT_EQ(lines.texts(kLineSize), before);
  // The layout still asks for a status line, but without a text window it must not be drawn.
  EXPECT_EQ(px(kStatusX, kStatusY), 3);
}

}  // namespace
}  // namespace textblocktest
