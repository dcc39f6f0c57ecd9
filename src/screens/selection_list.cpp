// The selection list (ScreenId::SelectionList): the books of the last search three at a
// time, the selected one always in the middle row.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/app_globals.h"
#include "catalogue/catalogue_files.h"
#include "print/print.h"
#include "book/book_texts.h"
#include "screens/screen_frame.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "search/criteria.h"
#include "settings/settings.h"
#include "text/help_text.h"
#include "text/page_ids.h"
#include "ui_types/colours.h"
#include "ui/field_boxes.h"
#include "ui/furniture.h"
#include "ui/key_bar.h"
#include "util/money.h"
#include "util/numbers.h"
#include "util/strings.h"
#include "viewers/page_viewer.h"

namespace {

const Panel kPanel = {{114, 153, 591, 393}, nullptr, 0};
constexpr int kRows = 3;
constexpr int kMiddleRow = 1;

// The rows borrow the input-field type for its box alone: they hold no text of their own, and
// draw_rows paints the books inside them.
InputField row_boxes[kRows] = {
    {{124, 179, 581, 235}, nullptr, 0, nullptr},
    {{124, 236, 581, 292}, nullptr, 0, nullptr},
    {{124, 293, 581, 349}, nullptr, 0, nullptr},
};
InputField* row_items[kRows] = {&row_boxes[0], &row_boxes[1], &row_boxes[2]};
const FieldList<InputField> kRowFields = {row_items, kRows};

// Text inside a row, from its corner.
constexpr int kMargin = 5;
constexpr int kTextX = 45;
constexpr int kSecondTitleX = 53;
constexpr int kLineY[3] = {4, 21, 38};
// Text starting 45 pixels into a row at x 124 may run to x 519; the right margin is at 576, which
// leaves 57 pixels for cover, edition and price.
constexpr int16_t kTextWidth = 350;
constexpr int kMaxTitleLines = 10;

Button buttons[] = {
    {key_grid_rect(0, 0), "Esc  Go Back", BUTTON_CENTRED, KEY_ESC},
    {key_grid_rect(0, 1), "F1  Help", BUTTON_CENTRED, KEY_F1},
    {key_grid_rect(1, 1), "F7  Print", BUTTON_CENTRED, KEY_F7},
    {key_grid_rect(2, 1), "F10  Main Menu", BUTTON_CENTRED, KEY_F10},
};
Button* button_items[] = {&buttons[0], &buttons[1], &buttons[2], &buttons[3]};
const KeyBar kBar = {button_items, 4, -1};

// What one visit of the screen keeps: the selected index, and the records of list
// entries base, base + 1, base + 2 (as far as the list goes) with their BookNo.
struct ListView {
  int count = 0;
  int current = 0;
  // Slot i holds entry base + i. Near the ends of the list base need not be current - 1: with 10
  // books, moving from index 8 to 9 leaves it at 7. Slots past the end of the list hold nothing
  // usable.
  int base = 0;
  BookRecord records[kRows];
  BookNo books[kRows];
};

void read_entry(ListView& view, int slot, int index) {
  view.books[slot] = result_books[index];
  db_read_book(view.books[slot], &view.records[slot]);
}

void shift_down(ListView& view) {  // buffer 1 to 2, 0 to 1
  // Works from the last slot back, so each record is copied on before it is overwritten. Slot 0
  // keeps its old record until the caller reads a new one.
  for (int slot = kRows - 1; slot > 0; --slot) {
    view.records[slot] = view.records[slot - 1];
    view.books[slot] = view.books[slot - 1];
  }
}

void shift_up(ListView& view) {  // buffer 1 to 0, 2 to 1
  // Works forwards for the same reason; here the last slot is left for the caller to refill.
  for (int slot = 0; slot < kRows - 1; ++slot) {
    view.records[slot] = view.records[slot + 1];
    view.books[slot] = view.books[slot + 1];
  }
}

// Brings the buffers in line with the rows after current changed: a move that overlaps
// what is held shifts the buffers and reads only the entries that came into view; a
// jump reads every row afresh.
void follow_current(ListView& view) {
  // first and last are the entries the rows need: the selection and its neighbours, cut off at the
  // ends of the list.
  int first = view.current > 0 ? view.current - 1 : 0;
  int last = view.current < view.count - 1 ? view.current + 1 : view.count - 1;
  // No overlap with the held entries. With 10 books, PgDn from 1 to 4 needs 3 to 5 while 0 to 2
  // are held, so all three are read.
  if (last < view.base || view.base + kRows - 1 < first) {
    view.base = first;
    for (int index = first; index <= last; ++index) read_entry(view, index - first, index);
    return;
  }
  while (view.base > first) {
    shift_down(view);
    --view.base;
    read_entry(view, 0, view.base);
  }
  // One step down from 4 to 5 needs entries 4 to 6 while 3 to 5 are held: one shift, and only
  // entry 6 is read into the last slot.
  while (last > view.base + kRows - 1) {
    shift_up(view);
    ++view.base;
    read_entry(view, kRows - 1, view.base + kRows - 1);
  }
}

// Takes no font, so the caller must have selected one with gfx_font_select.
void draw_text(const char* text, int16_t colour, int x, int y, int16_t justify) {
  int16_t status = 0;
  gfx_text_draw(text, static_cast<int16_t>(std::strlen(text)), colour, -1, static_cast<int16_t>(x),
                static_cast<int16_t>(y), 0, justify, 0, &status);
}

// Draws number, title and authors from the left and cover, edition and price against the right
// margin, on three shared lines. The row must already be filled, as draw_rows does.
void draw_book(const BookRecord& book, int index, const Rect& r, int16_t colour) {
  FontHandle font = FontSlots[FONT_DIALOG_13];
  int16_t status = 0;
  gfx_font_select(font, &status);
  int left = r.x1 + kMargin, right = r.x2 - kMargin;

  char text[BOOK_AUTHOR_LIST_SIZE];
  std::snprintf(text, sizeof text, "%-4u", static_cast<unsigned>(index + 1));
  draw_text(text, colour, left, r.y1 + kLineY[0], TEXT_LEFT);

  char title[sizeof book.title + 1];
  util_copy_trimmed(book.title, sizeof book.title, title);
  int16_t starts[kMaxTitleLines], lengths[kMaxTitleLines], lines = 0;
  help_wrap_text(title, static_cast<int16_t>(std::strlen(title)), font, kTextWidth, starts, lengths, &lines,
                 kMaxTitleLines);
  // A title may wrap to more lines, but the row has room for two; the third line belongs to the
  // authors. The second title line is indented 8 pixels.
  for (int line = 0; line < lines && line < 2; ++line)
    gfx_text_draw(title + starts[line], lengths[line], colour, -1,
                  static_cast<int16_t>(r.x1 + (line == 0 ? kTextX : kSecondTitleX)),
                  static_cast<int16_t>(r.y1 + kLineY[line]), 0, TEXT_LEFT, 0, &status);

  char authors[BOOK_AUTHOR_LIST_SIZE];
  book_author_list(book, authors);
  help_fit_text(authors, static_cast<int16_t>(std::strlen(authors)), font, kTextWidth, text);
  gfx_font_select(font, &status);
  draw_text(text, colour, r.x1 + kTextX, r.y1 + kLineY[2], TEXT_LEFT);

  util_copy_trimmed(book.cover, sizeof book.cover, text);
  draw_text(text, colour, right, r.y1 + kLineY[0], TEXT_RIGHT);

  const std::string edition = book_edition(book.edition, true);
  if (!edition.empty()) {
    std::snprintf(text, sizeof text, "%s ED", edition.c_str());
    draw_text(text, colour, right, r.y1 + kLineY[1], TEXT_RIGHT);
  }

  Money price = book_current_price(book);
  char amount[MONEY_TEXT_SIZE];
  util_format_money(price, amount);
  // A zero price is shown as POA instead of an amount.
  if (price == 0)
    std::snprintf(text, sizeof text, "POA");
  else
    std::snprintf(text, sizeof text, "%s%s", CurrencySymbol, amount);
  draw_text(text, colour, right, r.y1 + kLineY[2], TEXT_RIGHT);
}

// Row r shows list entry current - 1 + r, the middle row on the selection's colours.
void draw_rows(const ListView& view) {
  for (int row = 0; row < kRows; ++row) {
    const Rect& r = row_boxes[row].rect;
    bool selected = row == kMiddleRow;
    // Filled before the range check, so a row without an entry loses the text it showed before.
    ui_fill_rect(ui_field_interior(r), selected ? COLOUR_EDITING_FIELD : COLOUR_FIELD_INTERIOR);
    // With the first book selected, current is 0 and the rows stand for -1, 0 and 1: the top row
    // stays blank.
    int index = view.current - kMiddleRow + row;
    if (index < 0 || index >= view.count) continue;
    draw_book(view.records[index - view.base], index, r, selected ? COLOUR_WHITE : COLOUR_FIELD_TEXT);
  }
}

// Paints over the rows as well, so draw_rows has to follow.
void draw_frame(const ListView& view) {
  ui_draw_panel(kPanel);
  ui_draw_input_fields(kRowFields);
  char line[32];
  std::snprintf(line, sizeof line, "%u book%s in list", static_cast<unsigned>(view.count), view.count > 1 ? "s" : "");
  help_draw_marked_line(line, static_cast<int16_t>(std::strlen(line)), COLOUR_WHITE, -1,
                        static_cast<int16_t>(kPanel.rect.x1 + 10), static_cast<int16_t>(kPanel.rect.y2 - 24), 0,
                        HELP_LEFT, 0, FontSlots[FONT_DIALOG_16], 1);
}

// The new selection for a move key; current itself when the key moves nothing.
int moved(const ListView& view, KeyCode key) {
  int current = view.current, last = view.count - 1;
  switch (key) {
    case KEY_UP: return current > 0 ? current - 1 : current;
    case KEY_DOWN: return current < last ? current + 1 : current;
    // PgUp moves by three but stops at the first book: from 2 it goes to 0, from 5 to 2.
    case KEY_PGUP: return current > 0 ? (current < 3 ? 0 : current - 3) : current;
    // With 10 books, PgDn from 5 goes to 8, and from 6 or later to the last, 9.
    case KEY_PGDN: return current < last ? (current < view.count - 4 ? current + 3 : last) : current;
    case KEY_HOME: return 0;
    case KEY_END: return last;
    default: return current;
  }
}

}  // namespace

// Loads and draws the rows around the starting selection, then loops on keys: Enter, Esc and F10
// set the next state and return, F1 and F7 repaint and stay, and move keys change the selection.
void screen_selection_list() {
  if (result_count == 0) {  // only a search that found books leads here; nothing to show
    ScreenState = ScreenId::Search;
    return;
  }
  screen_set_page(PAGE_SELECTION_LIST);
  ListView view;
  view.count = result_count;
  // The search screen clears this flag on entry, so a position from an older list is not applied
  // to a new one.
  if (list_position_valid == 1) {
    view.current = list_position;
    view.base = view.current > 1 ? view.current - 1 : 0;
  } else {
    // A new list opens on its second book, which fills all three rows when there are enough books.
    view.current = view.count > 1 ? 1 : 0;
    view.base = 0;
  }
  for (int slot = 0; slot < kRows && view.base + slot < view.count; ++slot) read_entry(view, slot, view.base + slot);

  ui_draw_screen_furniture();
  help_draw_heading(PAGE_SELECTION_LIST);
  screen_draw_page_body(PAGE_SELECTION_LIST);
  draw_frame(view);
  ui_draw_key_bar(kBar);
  draw_rows(view);

  for (;;) {
    // Drops type-ahead, so keys pressed during drawing or printing do not move the selection
    // afterwards.
    ui_flush_keyboard();
    KeyCode key = ui_get_key();
    // Enter has no button on the bar, so it is handled before the button lookup.
    if (key == KEY_ENTER) {
      list_position_valid = 1;
      list_position = static_cast<int16_t>(view.current);
      ScreenState = ScreenId::BookDetails;
      return;
    }
    if (const Button* button = screen_button_for(kBar, key)) {
      screen_mark(*button);
      switch (key) {
        case KEY_ESC: ScreenState = ScreenId::Search; return;
        case KEY_F10: ScreenState = ScreenId::MainMenu; return;
        case KEY_F1:
          help_view_pages(help_panel, PAGE_SELECTION_LIST_HELP, PAGE_SELECTION_LIST_HELP);
          // The help panel reaches beyond the list's panel, so page body and key bar are drawn
          // again too; the new bar also replaces the mark on F1.
          ui_clear_work_area();
          screen_draw_page_body(PAGE_SELECTION_LIST);
          draw_frame(view);
          draw_rows(view);
          ui_draw_key_bar(kBar);
          break;
        case KEY_F7:
          ui_progress_box(print_panel, "The selection list is being printed ...");
          ui_print_result_box(print_panel, print_selection_list(&Criteria, result_books, result_count));
          // The print panel lies wholly inside the list's panel, so repainting that is enough; the
          // bar was not redrawn, and its mark must be removed separately.
          draw_frame(view);
          draw_rows(view);
          screen_unmark(*button);
          break;
        default: break;
      }
      continue;
    }
    int next = moved(view, key);
    if (next == view.current) continue;
    view.current = next;
    // Must come before draw_rows, which finds records through base and would otherwise index
    // outside the held entries.
    follow_current(view);
    draw_rows(view);
  }
}
