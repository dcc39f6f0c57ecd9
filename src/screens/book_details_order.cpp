/*
 * Adds the current book to the order after two checks and a quantity dialog. A full order and a
 * book whose price is 0 are refused with a message before the dialog opens. ask_quantity then
 * returns the number; a 0, whether from Esc or typed, ends the call with no new line and no
 * message.
 */
#include "screens/book_details_order.h"

#include <cstring>

#include "base/app_globals.h"
#include "book/book_texts.h"
#include "screens/current_book.h"
#include "order/order.h"
#include "screens/screen_state.h"
#include "text/help_text.h"
#include "text/page_ids.h"
#include "ui_types/colours.h"
#include "ui/field_editor.h"
#include "ui/key_bar.h"
#include "util/numbers.h"

namespace {

constexpr int kQuantityLength = 2;

const Panel kAddToOrderPanel = {{134, 173, 571, 373}, "Add to Order", 16};
// Two characters without a terminator, hence the explicit length given to util_atoi_n; the largest
// quantity is 99.
char quantity_buffer[kQuantityLength];
InputField quantity_field = {{387, 273, 420, 292}, quantity_buffer, kQuantityLength, "Order quantity"};
InputField* quantity_items[] = {&quantity_field};

constexpr FieldClasses kQuantityClasses = {FieldClass::DIGITS, " "};
constexpr KeyCode kQuantityExits[] = {KEY_ENTER, KEY_TAB, KEY_ESC, 0};

// The dialog with its page text and the quantity field holding "1"; returns the
// quantity typed, 0 for Esc.
uint16_t ask_quantity() {
  ui_draw_dialog_panel(kAddToOrderPanel);
  const Rect& r = kAddToOrderPanel.rect;
  FontHandle font = FontSlots[FONT_DIALOG_16];
  help_draw_page_text(PAGE_ADD_TO_ORDER, font, r.x1, static_cast<int16_t>(r.y1 + 50), 10,
                      static_cast<int16_t>(r.x2 - r.x1 + 1), 2, COLOUR_WHITE, -1, 0, HELP_CENTRED);
  const char* cancel = "Esc to cancel";
  help_draw_marked_line(cancel, static_cast<int16_t>(std::strlen(cancel)), COLOUR_WHITE, -1,
                        static_cast<int16_t>(r.x1 + 20), static_cast<int16_t>(r.y2 - 26), 0, HELP_LEFT, 0, font, 1);
  // The field starts as "1" and a space, so Enter at once orders one copy.
  std::memset(quantity_buffer, ' ', sizeof quantity_buffer);
  quantity_buffer[0] = '1';
  ui_draw_field_label(quantity_field);
  ui_draw_input_fields(FieldList<InputField>{quantity_items, 1});
  ui_set_overwrite_start(EditMode::OVERWRITE);
  KeyCode key = ui_edit_input_field(quantity_field, kQuantityClasses, kQuantityExits);
  if (key == KEY_ESC) return 0;
  return static_cast<uint16_t>(util_atoi_n(quantity_buffer, kQuantityLength));
}

}  // namespace

void book_details_add_to_order(BookNo book) {
  if (order.order_line_count >= ORDER_MAX_LINES) {
    ui_message_box(message_panel, PAGE_ORDER_FULL);
    return;
  }
  // The price is checked on CurrentBook while the line is added under book, so the two must be the
  // same book.
  if (book_current_price(CurrentBook) == 0) {
    ui_message_box(message_panel, PAGE_NO_PRICE);
    return;
  }
  uint16_t quantity = ask_quantity();
  if (quantity == 0) return;
  order_add_line(book, quantity);
  ui_message_box(message_panel, PAGE_BOOK_ADDED);
}
