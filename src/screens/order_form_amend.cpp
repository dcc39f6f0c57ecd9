// Amending the order (F9 on the order form): a pick list of the lines to change a
// quantity or take a book off.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/app_globals.h"
#include "screens/order_form_parts.h"
#include "screens/screen_frame.h"
#include "settings/settings.h"
#include "text/page_ids.h"
#include "ui_types/colours.h"
#include "ui/field_editor.h"
#include "ui/key_bar.h"
#include "ui/pick_list.h"
#include "util/numbers.h"
#include "viewers/page_viewer.h"

namespace {

const Panel kAmendPanel = {{134, 173, 571, 373}, "Amend Order Form", 16};
// Nine less than the 309 between the title and price columns (338 - 29), which leaves a gap before
// the price.
constexpr int16_t kTitleWidth = 300;
constexpr int kQuantityLength = 2;

// The pick list's three columns, one text per line.
char quantity_texts[ORDER_MAX_LINES][8];
char title_texts[ORDER_MAX_LINES][sizeof(BookRecord::title) + 1];
// Two characters longer than the amount, to make room for the currency symbol in front.
char price_texts[ORDER_MAX_LINES][MONEY_TEXT_SIZE + 2];
const char* quantity_column[ORDER_MAX_LINES];
const char* title_column[ORDER_MAX_LINES];
const char* price_column[ORDER_MAX_LINES];

// The texts are rebuilt from the order on each call, so earlier changes and removals show. The
// list returned points into the static arrays above, which keeps the texts alive after the return,
// but a second call overwrites those of the first.
PickList line_list() {
  PickList list = {};
  list.rect = kAmendPanel.rect;
  list.title = nullptr;
  list.title_dy = 12;
  list.prompt = "Esc to cancel";
  list.grid_x = 20;
  list.grid_y = 84;
  list.row_width = 398;
  list.row_height = 15;
  list.rows = 5;
  list.font = FontSlots[FONT_DIALOG_13];
  list.row_fill = COLOUR_FIELD_INTERIOR;
  list.bar_fill = COLOUR_EDITING_FIELD;
  list.row_text = COLOUR_BLACK;
  list.bar_text = COLOUR_WHITE;
  // Measured from the grid's left edge, while choose_line places its headings from the panel's.
  // With grid_x at 20 the columns fall at 25, 49 and 358, the offsets given to draw_list_heading,
  // so the two sets must move together.
  list.column_x[0] = 5, list.column_x[1] = 29, list.column_x[2] = 338;
  list.column_y[0] = list.column_y[1] = list.column_y[2] = 1;
  list.column_text[0] = quantity_column;
  list.column_text[1] = title_column;
  list.column_text[2] = price_column;
  // Must lie between 1 and ORDER_MAX_LINES: the column arrays hold no more, and an empty order
  // would make the initial row -1.
  const auto count = static_cast<int16_t>(order.order_line_count);
  for (int i = 0; i < count; ++i) {
    const OrderLine& line = order.lines[i];
    std::snprintf(quantity_texts[i], sizeof quantity_texts[i], "%-2u", static_cast<unsigned>(line.quantity));
    help_fit_text(OrderBooks[i].title, sizeof OrderBooks[i].title, list.font, kTitleWidth, title_texts[i]);
    char amount[MONEY_TEXT_SIZE];
    util_format_money(line.unit_price, amount);
    std::snprintf(price_texts[i], sizeof price_texts[i], "%s%s", CurrencySymbol, amount);
    quantity_column[i] = quantity_texts[i];
    title_column[i] = title_texts[i];
    price_column[i] = price_texts[i];
  }
  list.count = count;
  // Starts on the third line, or on the last when there are fewer: one line gives 0, two give 1,
  // three or more give 2.
  list.initial = static_cast<int16_t>(std::min(2, count - 1));
  return list;
}

void draw_amend_dialog() {
  ui_draw_dialog_panel(kAmendPanel);
  order_form_dialog_text(PAGE_ORDER_AMEND, kAmendPanel.rect, 50, 10, HELP_CENTRED);
}

// Headings sit 68 below the panel's top, 16 above the grid, which starts at 84.
void draw_list_heading(const char* text, int dx, int16_t justify, int16_t box_width) {
  const Rect& r = kAmendPanel.rect;
  help_draw_marked_line(text, static_cast<int16_t>(std::strlen(text)), COLOUR_WHITE, -1,
                        static_cast<int16_t>(r.x1 + dx), static_cast<int16_t>(r.y1 + 68), 0, justify, box_width,
                        FontSlots[FONT_DIALOG_13], 1);
}

// The list of lines under the page that says what to choose; the chosen line's index,
// or -1 for Esc.
int choose_line(PageId page) {
  PickList list = line_list();
  ui_draw_pick_list(list);
  order_form_dialog_text(page, list.rect, 20, 10, HELP_CENTRED);
  draw_list_heading("Qty", 25, HELP_LEFT, 0);
  draw_list_heading("Title", 49, HELP_CENTRED, 309);
  draw_list_heading("Price", 358, HELP_LEFT, 0);
  int16_t chosen = ui_pick_list_select(list, KEY_ESC);
  return chosen < 0 ? -1 : chosen;
}

// Holds characters without a terminator; the field edits the first two, and they are read back by
// length.
char quantity_buffer[6];
InputField quantity_field = {{519, 343, 552, 362}, quantity_buffer, kQuantityLength, "Enter new quantity:"};
InputField* quantity_items[] = {&quantity_field};
constexpr FieldClasses kQuantityClasses = {FieldClass::DIGITS, " "};
constexpr KeyCode kQuantityExits[] = {KEY_ENTER, KEY_TAB, KEY_ESC, 0};

void change_quantity() {
  int i = choose_line(PAGE_ORDER_CHOOSE_CHANGE);
  if (i < 0) return;
  char text[sizeof quantity_buffer + 1];
  // Formatted into seven bytes and copied as six, so the terminator stays out of the buffer. A
  // quantity of 12 becomes "12" and four spaces; the largest 16-bit value has five digits and
  // still fits.
  std::snprintf(text, sizeof text, "%-6u", static_cast<unsigned>(order.lines[i].quantity));
  std::memcpy(quantity_buffer, text, sizeof quantity_buffer);
  const Rect& r = kAmendPanel.rect;
  // Blanks the band from 20 to 60 below the panel's top, where choose_line wrote its instruction,
  // because the new text starts at the same height.
  ui_fill_rect(Rect{static_cast<int16_t>(r.x1 + 10), static_cast<int16_t>(r.y1 + 20), static_cast<int16_t>(r.x2 - 10),
                    static_cast<int16_t>(r.y1 + 60)},
               COLOUR_DIALOG_FACE);
  order_form_dialog_text(PAGE_ORDER_NEW_QUANTITY, r, 20, 10, HELP_CENTRED);
  ui_draw_field_label(quantity_field);
  ui_draw_input_fields(FieldList<InputField>{quantity_items, 1});
  ui_set_overwrite_start(EditMode::OVERWRITE);
  // Esc leaves before the order is touched; Enter and Tab both accept the field.
  if (ui_edit_input_field(quantity_field, kQuantityClasses, kQuantityExits) == KEY_ESC) return;
  // Two digits at most; a blank or 0 keeps the line at no value.
  order.lines[i].quantity = static_cast<uint16_t>(util_atoi_n(quantity_buffer, kQuantityLength));
  // Has to follow the new quantity, because the table drawn afterwards shows the stored line_value
  // and total_value and does no multiplying itself.
  order_recompute();
}

// True when the last line went.
bool remove_line() {
  int i = choose_line(PAGE_ORDER_CHOOSE_REMOVE);
  if (i < 0) return false;
  order_remove_line(static_cast<uint16_t>(i));
  ui_message_box(message_panel, PAGE_ORDER_LINE_REMOVED);
  // Read after the removal, so it tells the caller whether anything is left to show.
  return order.order_line_count == 0;
}

}  // namespace

// Handles one action per call: F5 and F8 end the loop even when their list was cancelled, and F1
// comes back to the dialog.
bool order_form_amend() {
  ui_clear_lower_area();
  ui_draw_key_bar(order_amend_bar);
  draw_amend_dialog();
  bool to_menu = false;
  for (bool amending = true; amending;) {
    ui_flush_keyboard();
    KeyCode key = ui_get_key();
    const Button* button = screen_button_for(order_amend_bar, key);
    if (!button) continue;
    screen_mark(*button);
    switch (key) {
      case KEY_F1:
        help_view_pages(help_panel, PAGE_ORDER_AMEND_HELP, PAGE_ORDER_AMEND_HELP);
        ui_clear_work_area();
        // The table goes down first, because the amend dialog lies over it.
        order_form_redraw(order_amend_bar);
        draw_amend_dialog();
        break;
      case KEY_F5:
        change_quantity();
        amending = false;
        break;
      case KEY_F8:
        to_menu = remove_line();
        amending = false;
        break;
      // Nothing is repainted here, since the caller leaves the screen on true.
      case KEY_F10: return true;
      default:  // Esc
        amending = false;
        break;
    }
  }
  if (to_menu) return true;
  ui_clear_lower_area();
  ui_draw_key_bar(order_normal_bar);
  order_form_draw_table();
  return false;
}
