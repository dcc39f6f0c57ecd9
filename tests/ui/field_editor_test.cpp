/*
 * Feeds scripted keys to the field editor and checks the buffer, the exit key, the cursor and the
 * screen. The editor works in place on a space-padded buffer of fixed length and returns when a
 * key matches a zero-terminated list of exit keys. Its starting mode comes from the keyboard's
 * Insert lock, so a test that depends on the mode sets it before the call. Keys must be supplied
 * on demand, because the editor throws away what was typed before it started.
 */
#include <random>
#include <string>
#include <vector>

#include "ui/field_editor.h"
#include "ui/field_test_support.h"
#include "ui/furniture.h"

namespace {

constexpr int16_t kX = 200, kY = 100;  // first cell of the edited text
constexpr int16_t kFg = 15, kBg = 4;
constexpr KeyCode kEnterOnly[] = {KEY_ENTER, 0};
// With Tab and Shift+Tab in the list they leave the field; without them, as in kEnterOnly, they
// move the cursor between tab stops.
constexpr KeyCode kNormalExits[] = {KEY_ENTER, KEY_TAB, KEY_SHIFT_TAB, KEY_F1, KEY_F2, KEY_F8, KEY_F10, KEY_ESC, 0};

using enum FieldClass;
// Without ANY a space is refused unless it is among the extra characters, hence the blank at the
// end of the string.
const FieldClasses kAuthor = {UPPER_CASE | LETTERS | DIGITS, ".-'&* "};
const FieldClasses kAnyText = {ANY | LETTERS | DIGITS, nullptr};
const FieldClasses kYear = {UPPER_CASE | DIGITS, " "};

class FieldEditor : public FieldTest {
 protected:
  // Edits text (padded to length) with the keys, starting in overwrite (1) or insert (0)
  // mode; returns the exit key and leaves the buffer in `buffer`.
  KeyCode edit(std::string text, int length, const FieldClasses& c, int overwrite, std::vector<int> keys,
               const KeyCode* exits = kEnterOnly) {
    // The editor has no notion of an empty cell other than a space, so the text is padded to the
    // full length.
    text.resize(static_cast<size_t>(length), ' ');
    buffer = text;
    // Has to precede the call, since the editor takes its mode from the lock that this sets.
    ui_set_overwrite_start(overwrite ? EditMode::OVERWRITE : EditMode::INSERT);
    keys_on_demand(std::move(keys));
    return ui_edit_field(buffer.data(), static_cast<int16_t>(length), kX, kY, kFg, kBg, FontSlots[FONT_8X14], c.classes,
                         c.extra, exits);
  }
  // The cell the cursor is drawn in (see field_test_support.h), -1 when none or several.
  int cursor_cell(int length) const {
    // This can be read after the run because ui_edit_field leaves its cursor on the screen when it
    // returns.
    int found = -1;
    for (int c = 0; c < length; ++c)
      if (px(kX + c * kCellWidth, kY + kCellHeight - 1) == kFg) {
        if (found >= 0) return -1;
        found = c;
      }
    return found;
  }
  // Kept between calls so that a test can edit the same text a second time.
  std::string buffer;
};

TEST_F(FieldEditor, KeysGiveContentsCursorAndExitKey) {
  // cursor is the cell the cursor is left in, and contents is padded with spaces to length before
  // it is compared.
  struct Case {
    const char* what;
    const char* start;
    int length;
    FieldClasses classes;
    int overwrite;
    std::vector<int> keys;
    const char* contents;
    int cursor;
    KeyCode exit;
  };
  // The full-field case step by step: from cell 2 of "ABCDE", Del gives "ABDE " and Backspace "ADE
  // " with the cursor at 1. The two blanks at the end now let 'x' and 'y' in, giving "AxyDE" with
  // the cursor at 3. Insertion is refused when the last cell is not a space.
  const int L = KEY_LEFT, R = KEY_RIGHT, T = KEY_TAB, ST = KEY_SHIFT_TAB, BS = KEY_BACKSPACE, DEL = KEY_DEL;
  // clang-format off
  const Case cases[] = {
      {"surname upper-cased, # refused, apostrophe and * kept", "", 15, kAuthor, 1,
       {'o', '\'', 'b', 'r', '#', 'i', 'e', 'n', '*'}, "O'BRIEN*", 8, KEY_ENTER},
      {"overwrite replaces", "ABCDE", 5, kAnyText, 1, {R, 'x', 'y', KEY_TAB}, "AxyDE", 3, KEY_TAB},
      {"overwrite at the last cell replaces it again and again", "", 3, kAnyText, 1, {'a', 'b', 'c', 'd', 'e'}, "abe", 2,
       KEY_ENTER},
      {"insert pushes the rest right", "ABC", 5, kAnyText, 0, {R, 'x'}, "AxBC ", 2, KEY_ENTER},
      {"insert into a full field is refused", "ABCDE", 5, kAnyText, 0, {R, 'x', 'y'}, "ABCDE", 1, KEY_ENTER},
      {"full field: Del and Backspace still work, then insert fits", "ABCDE", 5, kAnyText, 0,
       {R, R, DEL, BS, 'x', 'y'}, "AxyDE", 3, KEY_ENTER},
      {"Backspace at the first cell does nothing", "ABCD", 4, kAnyText, 1, {BS}, "ABCD", 0, KEY_ENTER},
      {"Backspace mid-field closes up", "ABCD", 4, kAnyText, 1, {R, R, BS}, "ACD ", 1, KEY_ENTER},
      {"Del on the last cell blanks it", "ABCD", 4, kAnyText, 1, {KEY_END, DEL}, "ABC ", 3, KEY_ENTER},
      {"End after the last non-space", "AB", 6, kAnyText, 1, {KEY_END}, "AB", 2, KEY_ENTER},
      {"End on a full field: the last cell", "ABCD", 4, kAnyText, 1, {KEY_END}, "ABCD", 3, KEY_ENTER},
      {"End on an empty field: the first cell", "", 4, kAnyText, 1, {R, R, KEY_END}, "", 0, KEY_ENTER},
      {"Home", "ABCD", 4, kAnyText, 1, {R, R, KEY_HOME}, "ABCD", 0, KEY_ENTER},
      {"Left at the first cell, Right at the last", "AB", 2, kAnyText, 1, {L, R, R, R}, "AB", 1, KEY_ENTER},
      {"Tab stops every 4 cells: 6 to 8, none at 12 in 10", "", 10, kAnyText, 1, {R, R, R, R, R, R, T, T}, "", 8,
       KEY_ENTER},
      {"Shift+Tab: 8 to 4, 5 to 4, 3 to 0, not before 0", "", 10, kAnyText, 1, {T, T, ST, R, ST, L, ST, ST}, "", 0,
       KEY_ENTER},
      {"Shift+Tab from 9 to 8", "", 10, kAnyText, 1, {KEY_END, R, R, R, R, R, R, R, R, R, ST}, "", 8, KEY_ENTER},
      {"unhandled extended keys leave the buffer", "AB", 4, kAnyText, 1, {KEY_F5, KEY_UP, KEY_PGDN, 10, 27, 1}, "AB",
       0, KEY_ENTER},
      {"subject field: a lower-case letter leaves upper-cased", "", 4, FieldClasses{UPPER_CASE, nullptr}, 1, {'#', 'm'},
       "", 0, 'M'},
      {"Tab and Shift+Tab as exit keys leave at once", "AB", 4, kAnyText, 1, {R, KEY_SHIFT_TAB}, "AB", 1,
       KEY_SHIFT_TAB},
  };
  // clang-format on
  const KeyCode subject_exits[] = {KEY_ENTER, KEY_BACKSPACE, KEY_DEL, 'A', 'M', 'Z', ' ', 0};
  for (const Case& c : cases) {
    std::vector<int> keys = c.keys;
    // Cases that end on another key have that key last in their own list or, for the subject
    // field, typed as 'm'.
    if (c.exit == KEY_ENTER) keys.push_back(KEY_ENTER);
    // 'm' is upper-cased before it is compared with the exit keys, so it matches 'M' and is
    // returned without being stored; '#' is neither accepted nor an exit key and is dropped.
    bool subject = c.exit == 'M';
    bool tab_exits = c.exit == KEY_TAB || c.exit == KEY_SHIFT_TAB;
    // Tab may be an exit key only where the case expects it, or the tab-stop cases would leave at
    // their first Tab.
    const KeyCode* exits = subject ? subject_exits : tab_exits ? kNormalExits : kEnterOnly;
    EXPECT_EQ(edit(c.start, c.length, c.classes, c.overwrite, keys, exits), c.exit) << c.what;
    std::string want = c.contents;
    want.resize(static_cast<size_t>(c.length), ' ');
    EXPECT_EQ(buffer, want) << c.what;
    EXPECT_EQ(cursor_cell(c.length), c.cursor) << c.what;
  }
}

TEST_F(FieldEditor, CharacterClasses) {
  // Every case types the same keys into a long field in overwrite mode.
  std::string keys_typed = "aZ09 .-'&*#/$";
  keys_typed += static_cast<char>(0x9C);  // the pound sign
  keys_typed += static_cast<char>(0x82);  // e acute
  keys_typed += static_cast<char>(0xFF);
  // A refused key leaves no gap: for the year, 'a' and 'Z' are dropped and "09 " starts at the
  // first cell. Upper-casing changes a to z alone, so 0x82 is stored as typed.
  struct Case {
    const char* what;
    FieldClasses classes;
    std::string stored;
  };
  // clang-format off
  const Case cases[] = {
      {"authors", kAuthor, "AZ09 .-'&*"},
      {"title: any printable, case kept", kAnyText, keys_typed},
      {"title upper-cased", FieldClasses{UPPER_CASE | ANY | LETTERS | DIGITS, nullptr}, "AZ09" + keys_typed.substr(4)},
      {"ISBN: letters, digits, space", FieldClasses{UPPER_CASE | LETTERS | DIGITS, " "}, "AZ09 "},
      {"year: digits and space", kYear, "09 "},
      {"quantity: digits and space, no upper-casing", FieldClasses{DIGITS, " "}, "09 "},
      {"extra characters only, the pound sign among them", FieldClasses{NONE, "/\x9C"}, "/\x9C"},
      {"nothing accepted", FieldClasses{NONE, nullptr}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<int> keys;
    // Taken as unsigned char because a signed one would turn 0x9C into -100 instead of key code
    // 156.
    for (unsigned char ch : keys_typed) keys.push_back(ch);
    keys.push_back(KEY_ENTER);
    // The 16 typed characters fit easily into 40 cells, so the behaviour at the last cell does not
    // disturb the result.
    edit("", 40, c.classes, 1, keys);
    std::string want = c.stored;
    want.resize(40, ' ');
    EXPECT_EQ(buffer, want) << c.what;
  }
}

TEST_F(FieldEditor, InsertLockChoosesTheStartModeAndInsToggles) {
  auto& kb = machine->headless_keyboard();
  kb.flags = 0x03;  // both Shift keys down: left alone
  ui_set_overwrite_start(EditMode::INSERT);
  // Bit 0x80 is the Insert lock: set for insert mode, cleared for overwrite.
  EXPECT_EQ(kb.flags, 0x83);
  ui_set_overwrite_start(EditMode::OVERWRITE);
  EXPECT_EQ(kb.flags, 0x03);

  // Ins in one field carries over to the next, through the keyboard's own lock.
  edit("AB", 4, kAnyText, 1, {'x', KEY_INS, 'y', KEY_ENTER});
  // 'x' overwrites the A, Ins switches to insert, and 'y' then pushes the B along.
  EXPECT_EQ(buffer, "xyB ");
  EXPECT_EQ(FieldOverwrite, 0);
  keys_on_demand({'z', KEY_ENTER});
  // Called directly because edit() would set the mode again. 'z' is inserted at the first cell,
  // and the space at the end makes room for it.
  ui_edit_field(buffer.data(), 4, kX, kY, kFg, kBg, FontSlots[FONT_8X14], kAnyText.classes, nullptr, kEnterOnly);
  EXPECT_EQ(buffer, "zxyB");
  EXPECT_EQ(FieldOverwrite, 0);
  EXPECT_EQ(kb.flags & 0x80, 0x80);
}

TEST_F(FieldEditor, TypeAheadIsDiscarded) {
  machine->headless_keyboard().push_text("QQ");
  edit("", 4, kAnyText, 1, {'a', KEY_ENTER});
  // Had the queue been kept, the field would read "QQa ".
  EXPECT_EQ(buffer, "a   ");
}

TEST_F(FieldEditor, DrawsTheFieldAndBothCursorsAndKeepsTheFont) {
  // A font other than the one the editor draws with, so that a missing restore would show.
  gfx_font_select(FontSlots[FONT_DIALOG_13], nullptr);
  // Paints beyond the four cells on all sides, so that drawing outside the field can be seen.
  ui_fill_rect(Rect{kX - 8, kY - 4, kX + 80, kY + 20}, 3);
  edit("AB", 4, kAnyText, 1, {KEY_RIGHT, KEY_ENTER});
  EXPECT_EQ(gfx_font_current(), FontSlots[FONT_DIALOG_13]);
  EXPECT_EQ(px(kX, kY), kFg);                   // A in the text colour
  EXPECT_EQ(px(kX + 2 * kCellWidth, kY), kBg);  // spaces on a solid background
  EXPECT_EQ(px(kX + 4 * kCellWidth, kY), 3);    // nothing past the last cell
  // Overwrite: a two-pixel bar under the cursor cell (B, cell 1), B itself unchanged.
  EXPECT_EQ(px(kX + kCellWidth, kY + 11), kFg);
  // Rows 12 and 13 are blank in the test glyphs, so the text colour there can only come from the
  // bar.
  EXPECT_EQ(px(kX + kCellWidth, kY + 12), kFg);
  EXPECT_EQ(px(kX + 2 * kCellWidth - 1, kY + 13), kFg);
  EXPECT_EQ(px(kX + 2 * kCellWidth, kY + 13), kBg);
  EXPECT_EQ(px(kX, kY + 12), kBg);

  // Insert: the cursor's character in swapped colours.
  edit("AB", 4, kAnyText, 0, {KEY_RIGHT, KEY_ENTER});
  // The ink takes the background colour and the blank rows take the text colour, the reverse of
  // the cell before it.
  EXPECT_EQ(px(kX + kCellWidth, kY), kBg);
  EXPECT_EQ(px(kX + kCellWidth, kY + 12), kFg);
  EXPECT_EQ(px(kX, kY), kFg);
}

TEST_F(FieldEditor, FieldProtocolOfTheScreens) {
  // The '#' lies just past the field and must survive the edit.
  char text[6] = {'A', 'B', ' ', ' ', ' ', '#'};  // the field is 5 long
  InputField field = {{198, 223, 325, 242}, text, 5, "Authors"};
  ui_draw_input_field(field);
  keys_on_demand({'c', KEY_TAB});
  std::vector<uint8_t> while_edited;
  auto& kb = machine->headless_keyboard();
  // Saves the refill that keys_on_demand installed before replacing it, so the new one can still
  // supply the keys.
  auto give = kb.refill;
  kb.refill = [&] {
    // Overwritten at each request for a key, so the last copy shows the screen after 'c' was
    // handled and before Tab arrives.
    while_edited = screen();
    give();
  };
  EXPECT_EQ(ui_edit_input_field(field, kAuthor, kNormalExits), KEY_TAB);
  // The 'c' replaces the A, upper-cased by the class of kAuthor, and the rest stays where it was.
  EXPECT_EQ(std::string(text, 6), "CB   #");
  auto at = [&](int x, int y) { return while_edited[static_cast<size_t>(y * 640 + x)]; };
  EXPECT_EQ(at(201, 226), 4);   // interior painted for editing
  EXPECT_EQ(at(202, 226), 15);  // the text in white
  EXPECT_EQ(at(323, 240), 4);
  // On leaving, the field is drawn again in its resting colours, which also removes the cursor.
  EXPECT_EQ(px(202, 226), 0);  // afterwards black on the field colour
  EXPECT_EQ(px(201, 226), 10);
  EXPECT_EQ(px(202, 226 + 13), 10);  // no cursor left behind
}

TEST_F(FieldEditor, NoFieldBufferOnlyWaitsForAnExitKey) {
  // Neither the letter, Del nor Ins may touch the null buffer; Esc ends the wait because it is in
  // the exit list.
  keys_on_demand({'a', KEY_DEL, KEY_INS, KEY_ESC});
  EXPECT_EQ(ui_edit_field(nullptr, 5, kX, kY, kFg, kBg, FontSlots[FONT_8X14], kAnyText.classes, nullptr, kNormalExits),
            KEY_ESC);
  char one = 'Q';
  keys_on_demand({'a', KEY_DEL, KEY_ESC});
  // A length of zero is treated the same way even with a valid pointer.
  ui_edit_field(&one, 0, kX, kY, kFg, kBg, FontSlots[FONT_8X14], kAnyText.classes, nullptr, kNormalExits);
  EXPECT_EQ(one, 'Q');
}

// Random key runs never write outside the field nor draw past its last cell.
TEST_F(FieldEditor, RandomKeysStayInsideTheField) {
  // The seed is fixed, so a failing run number can be repeated with the same keys.
  std::mt19937 random(20240611);
  const int extended[] = {KEY_HOME, KEY_END, KEY_LEFT,      KEY_RIGHT, KEY_UP, KEY_DOWN,     KEY_PGUP, KEY_PGDN,
                          KEY_INS,  KEY_DEL, KEY_SHIFT_TAB, KEY_F1,    KEY_F5, KEY_CTRL_END, KEY_ALT_U};
  const int lengths[] = {1, 2, 3, 4, 5, 10, 15, 47};
  // Sixteen bytes of 'G' on either side of the field show any write before its start or past its
  // end.
  constexpr int kGuard = 16;
  auto& kb = machine->headless_keyboard();
  for (int run = 0; run < 300; ++run) {
    int length = lengths[random() % std::size(lengths)];
    std::string block(kGuard, 'G');
    for (int i = 0; i < length; ++i) block += static_cast<char>(random() % 3 == 0 ? ' ' : 'a' + random() % 26);
    block += std::string(kGuard, 'G');
    const std::string before = block;
    FieldClasses c = {static_cast<FieldClass>(random() % 16), ".-' "};  // any set of the four
    ui_set_overwrite_start(random() % 2 ? EditMode::OVERWRITE : EditMode::INSERT);
    // Painted again for each run and wide enough for the longest field, 47 cells, plus 16 pixels,
    // since an earlier, longer run has drawn here.
    ui_fill_rect(Rect{kX, kY, static_cast<int16_t>(kX + 47 * kCellWidth + 16), kY + kCellHeight}, 3);
    // Hides the fixture's keys_left(). The 200th request brings the count to 0 and sends Enter, so
    // 199 random keys come first.
    int keys_left = 200;
    bool drew_outside = false;
    kb.refill = [&] {
      // Runs before each key is supplied, and so after the previous one was handled. It samples
      // the bottom row of the cells, where a cursor past the end would show.
      for (int x = kX + length * kCellWidth; x < kX + 47 * kCellWidth + 16; x += 3)
        drew_outside = drew_outside || px(x, kY + kCellHeight - 1) != 3;
      int key;
      if (--keys_left <= 0) {
        key = KEY_ENTER;
      } else if (random() % 3 == 0) {
        key = extended[random() % std::size(extended)];
      } else {
        key = static_cast<int>(random() % 256);
        // 0 and 224 would be read as the first byte of an extended key, and Enter would end the
        // run early.
        if (key == 0 || key == 224 || key == KEY_ENTER) key = 'x';
      }
      kb.push_key(key);
    };
    KeyCode exit = ui_edit_field(block.data() + kGuard, static_cast<int16_t>(length), kX, kY, kFg, kBg,
                                 FontSlots[FONT_8X14], c.classes, c.extra, kEnterOnly);
    ASSERT_EQ(exit, KEY_ENTER);
    // What the field itself holds is not compared; only the guard bytes have to be unchanged.
    ASSERT_EQ(block.substr(0, kGuard), before.substr(0, kGuard)) << "run " << run;
    ASSERT_EQ(block.substr(static_cast<size_t>(kGuard + length)), before.substr(static_cast<size_t>(kGuard + length)))
        << "run " << run;
    ASSERT_FALSE(drew_outside) << "run " << run;
  }
}

}  // namespace
