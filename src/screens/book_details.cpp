// The book details screen (ScreenId::BookDetails): every field of the selected book of
// the list, a step to the previous or next book without going back, its synopsis,
// printing, and adding it to the order.
#include <cstdio>
#include <cstring>

#include "base/app_globals.h"
#include "print/print.h"
#include "screens/book_details_order.h"
#include "screens/current_book.h"
#include "screens/screen_frame.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "settings/settings.h"
#include "text/help_text.h"
#include "text/page_ids.h"
#include "ui_types/colours.h"
#include "ui/field_boxes.h"
#include "ui/key_bar.h"
#include "viewers/page_viewer.h"

namespace {

const Panel kDetailsPanel = {{114, 153, 591, 393}, nullptr, 0};

// Each button has a fixed cell of the grid, so leaving out F6 leaves its cell empty and moves none
// of the others.
Button esc_button = {key_grid_rect(0, 0), "Esc  Go Back", BUTTON_CENTRED, KEY_ESC};
Button help_button = {key_grid_rect(0, 1), "F1  Help", BUTTON_CENTRED, KEY_F1};
Button synopsis_button = {key_grid_rect(1, 0), "F6  View Synopsis", BUTTON_CENTRED, KEY_F6};
Button print_button = {key_grid_rect(1, 1), "F7  Print", BUTTON_CENTRED, KEY_F7};
Button order_button = {key_grid_rect(2, 0), "F9  Add To Order", BUTTON_CENTRED, KEY_F9};
Button menu_button = {key_grid_rect(2, 1), "F10  Main Menu", BUTTON_CENTRED, KEY_F10};

Button* bar_items[6];
// The count stays 0 until build_key_bar has run, which load sees to for the first book before
// anything is drawn.
KeyBar key_bar = {bar_items, 0, -1};

// Six buttons with a synopsis, five without.
void build_key_bar() {
  uint16_t n = 0;
  bar_items[n++] = &esc_button;
  bar_items[n++] = &help_button;
  if (SynopsisLength != 0) bar_items[n++] = &synopsis_button;
  bar_items[n++] = &print_button;
  bar_items[n++] = &order_button;
  bar_items[n++] = &menu_button;
  key_bar.count = n;
}

// The field table below points into these buffers: book_details_texts refills them, and the next
// drawing of the fields shows the new book.
BookDetailsTexts texts;
char price_gbp_label[] = "Price \x9C";

// The display fields in drawing order; the dollar price is the last and shown only with
// the dollar currency.
OutputField fields[] = {
    {{188, 163, 581, 195}, texts.title, 0, 0, 1, "Title"},
    {{188, 198, 581, 230}, texts.authors, 0, 0, 1, "Authors"},
    {{188, 233, 581, 251}, texts.subject, 0, 0, 0, "Subject"},
    {{188, 254, 581, 272}, texts.series, 0, 0, 0, "Series"},
    {{188, 275, 581, 293}, texts.level, 0, 0, 0, "Level"},
    {{188, 296, 409, 314}, texts.illustrations, 0, 0, 0, "Illus'n"},
    {{329, 338, 409, 356}, texts.isbn, 0, 1, 0, "ISBN"},
    {{188, 317, 252, 335}, texts.date, 0, 1, 0, "Date"},
    {{188, 338, 252, 356}, texts.edition, 0, 1, 0, "Edition"},
    {{329, 317, 409, 335}, texts.cover, 0, 1, 0, "Cover"},
    {{506, 296, 581, 314}, texts.pages, 0, 1, 0, "Pages"},
    {{506, 317, 581, 335}, texts.price_gbp, 0, 1, 0, price_gbp_label},
    {{506, 338, 581, 356}, texts.price_dem, 0, 1, 0, "Price DM"},
    {{506, 359, 581, 377}, texts.price_usd, 0, 1, 0, "Price $"},
};
constexpr uint16_t kFieldCount = sizeof fields / sizeof fields[0];
OutputField* field_items[kFieldCount];

FieldList<OutputField> display_fields() {
  for (uint16_t i = 0; i < kFieldCount; ++i) field_items[i] = &fields[i];
  // With currency setting 1 all 14 fields are listed, otherwise 13, and the dollar price loses its
  // label as well as its box.
  return {field_items, static_cast<uint16_t>(CurrencySetting == 1 ? kFieldCount : kFieldCount - 1)};
}

// "Book n of m in list" on its strip at the foot of the panel.
void draw_status_line() {
  const Rect& r = kDetailsPanel.rect;
  auto x = static_cast<int16_t>(r.x1 + 10);
  auto y = static_cast<int16_t>(r.y2 - 24);
  FontHandle font = FontSlots[FONT_DIALOG_16];
  // The strip runs from x 124 to 364 and is painted over first, since a shorter text, such as
  // "Book 9" after "Book 10", would leave old characters behind.
  ui_fill_rect(Rect{x, y, 364, static_cast<int16_t>(y + font->height)}, COLOUR_PANEL_FACE);
  // list_position counts from 0 and the text from 1: position 0 of 12 reads "Book 1 of 12 in
  // list".
  char line[48];
  std::snprintf(line, sizeof line, "Book %u of %u in list", static_cast<unsigned>(list_position + 1),
                static_cast<unsigned>(result_count));
  help_draw_marked_line(line, static_cast<int16_t>(std::strlen(line)), COLOUR_WHITE, -1, x, y, 0, HELP_LEFT, 0, font,
                        1);
}

// The texts must be filled from the current book before the fields are drawn. Panel and labels are
// not touched, so a step to another book can use this alone.
void draw_values() {
  book_details_texts(CurrentBook, &texts);
  ui_draw_output_fields(display_fields());
  draw_status_line();
}

void draw_panel_and_values() {
  ui_draw_panel(kDetailsPanel);
  FieldList<OutputField> list = display_fields();
  for (uint16_t i = 0; i < list.count; ++i) ui_draw_output_field_label(*list.items[i]);
  draw_values();
}

void full_redraw() {
  screen_draw_page_body(PAGE_BOOK_DETAILS);
  draw_panel_and_values();
  ui_draw_key_bar(key_bar);
}

// Makes the book at position the current one without drawing anything. The position must lie
// between 0 and result_count - 1, which the callers see to. The key bar is rebuilt last because
// its F6 entry depends on the SynopsisLength of the new book.
void load(int16_t position) {
  list_position = position;
  screen_load_current_book(result_books[position]);
  build_key_bar();
}

// Another book of the list in place of this one: only the F6 button and the values change.
void step_to(int16_t position) {
  // Read before load, which replaces SynopsisLength; comparing the two values tells whether the F6
  // button has to appear or vanish.
  bool had_synopsis = SynopsisLength != 0;
  load(position);
  bool has_synopsis = SynopsisLength != 0;
  if (had_synopsis && !has_synopsis) ui_erase_key_button(synopsis_button);
  if (!had_synopsis && has_synopsis) ui_draw_key_button(synopsis_button);
  draw_values();
}

}  // namespace

// Shows the book at list_position, then handles keys until Esc or F10 sets the next screen.
// Stepping changes list_position itself, so the position reached outlasts this call.
void screen_book_details() {
  screen_set_page(PAGE_BOOK_DETAILS);
  const auto last = static_cast<int16_t>(result_count - 1);
  if (result_count == 0 || !result_books) {  // nothing to show: the list has gone
    ScreenState = ScreenId::MainMenu;
    return;
  }
  // Brings a position outside the list back into it: with 10 books, 12 becomes 9.
  if (list_position < 0) list_position = 0;
  if (list_position > last) list_position = last;
  load(list_position);
  ui_draw_screen_furniture();
  help_draw_heading(PAGE_BOOK_DETAILS);
  full_redraw();

  for (;;) {
    ui_flush_keyboard();
    KeyCode key = ui_get_key();
    if (const Button* button = screen_button_for(key_bar, key)) screen_mark(*button);
    switch (key) {
      case KEY_ESC: ScreenState = ScreenId::SelectionList; return;
      case KEY_F10: ScreenState = ScreenId::MainMenu; return;
      case KEY_F1:
        help_view_pages(help_panel, PAGE_BOOK_DETAILS_HELP, PAGE_BOOK_DETAILS_HELP);
        // After the viewer the work area is cleared, so page text, panel and key bar all have to
        // be drawn again.
        ui_clear_work_area();
        full_redraw();
        break;
      case KEY_F6:
        // The key can arrive even when the bar has no F6 button.
        if (SynopsisLength == 0) break;
        help_view_text(synopsis_panel, SynopsisText, static_cast<int16_t>(SynopsisLength));
        ui_clear_work_area();
        full_redraw();
        break;
      case KEY_F7:
        ui_progress_box(print_panel, "The book details are being printed ...");
        ui_print_result_box(print_panel, print_book_details(&CurrentBook, SynopsisText, SynopsisLength));
        // Only the panel is repainted after printing; the key bar is not, so the marked button has
        // to be unmarked separately.
        draw_panel_and_values();
        screen_unmark(print_button);
        break;
      case KEY_F9:
        book_details_add_to_order(result_books[list_position]);
        draw_panel_and_values();
        screen_unmark(order_button);
        break;
      case KEY_HOME:
        // At the first or last book the keys that would step further do nothing: there is no
        // wrapping round.
        if (list_position > 0) step_to(0);
        break;
      case KEY_UP:
      case KEY_PGUP:
      case KEY_LEFT:
        if (list_position > 0) step_to(static_cast<int16_t>(list_position - 1));
        break;
      case KEY_RIGHT:
      case KEY_DOWN:
      case KEY_PGDN:
        if (list_position < last) step_to(static_cast<int16_t>(list_position + 1));
        break;
      case KEY_END:
        if (list_position < last) step_to(last);
        break;
      default: break;
    }
  }
}
