// The order form's table: a description box and a value box for each of the four lines,
// the total box, and their contents drawn in DIALOG.13P straight onto the boxes.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/app_globals.h"
#include "book/book_texts.h"
#include "screens/order_form_parts.h"
#include "screens/screen_frame.h"
#include "settings/settings.h"
#include "text/page_ids.h"
#include "ui_types/colours.h"
#include "ui/field_boxes.h"
#include "ui/key_bar.h"

// The two bars share places on the key grid: F7 Print and F5 Change Quantity both use (1, 0), F8
// Clear and F8 Remove Book both use (1, 1). The bar on the screen must therefore match the one
// whose keys are being read.
Button order_print_button = {key_grid_rect(1, 0), "F7  Print", BUTTON_CENTRED, KEY_F7};
Button order_clear_button = {key_grid_rect(1, 1), "F8  Clear", BUTTON_CENTRED, KEY_F8};
Button order_amend_button = {key_grid_rect(2, 0), "F9  Amend Order", BUTTON_CENTRED, KEY_F9};
Button order_change_button = {key_grid_rect(1, 0), "F5  Change Quantity", BUTTON_CENTRED, KEY_F5};
Button order_remove_button = {key_grid_rect(1, 1), "F8  Remove Book", BUTTON_CENTRED, KEY_F8};

namespace {

Button esc_button = {key_grid_rect(0, 0), "Esc  Go Back", BUTTON_CENTRED, KEY_ESC};
Button help_button = {key_grid_rect(0, 1), "F1  Help", BUTTON_CENTRED, KEY_F1};
Button menu_button = {key_grid_rect(2, 1), "F10  Main Menu", BUTTON_CENTRED, KEY_F10};

Button* normal_items[] = {&esc_button,         &help_button,        &order_print_button,
                          &order_clear_button, &order_amend_button, &menu_button};
Button* amend_items[] = {&esc_button, &help_button, &order_change_button, &order_remove_button, &menu_button};

const Panel kPanel = {{114, 153, 591, 393}, nullptr, 0};
// Equal to the height of a description box, so the rows adjoin: the first covers 193 to 232, the
// second starts at 233, and the fourth ends at 352.
constexpr int kLinePitch = 40;
constexpr int16_t kTitleWidth = 262;  // of the title and the authors
constexpr int16_t kHeadingY = 173;

// These three labels are writable arrays, not constants, and each needs its spare space at the end
// for set_currency_labels to replace.
char total_label[] = "Total Order Value  ";  // the currency symbol goes last
char price_heading[] = "ISBN / Price  ";
char value_heading[] = "Value  ";

constexpr Rect description_rect(int i) {
  return {124, static_cast<int16_t>(193 + kLinePitch * i), 491, static_cast<int16_t>(232 + kLinePitch * i)};
}
constexpr Rect value_rect(int i) {
  return {497, static_cast<int16_t>(203 + kLinePitch * i), 581, static_cast<int16_t>(221 + kLinePitch * i)};
}

// The order matters: descriptions are 0 to 3, values 4 to 7, and the total is 8, the index
// order_form_draw_table uses. The total's entry points at total_label itself, so a changed symbol
// shows when the label is next drawn.
OutputField boxes[] = {
    {description_rect(0), nullptr, 0, 1, 0, nullptr},
    {description_rect(1), nullptr, 0, 1, 0, nullptr},
    {description_rect(2), nullptr, 0, 1, 0, nullptr},
    {description_rect(3), nullptr, 0, 1, 0, nullptr},
    {value_rect(0), nullptr, 0, 1, 0, nullptr},
    {value_rect(1), nullptr, 0, 1, 0, nullptr},
    {value_rect(2), nullptr, 0, 1, 0, nullptr},
    {value_rect(3), nullptr, 0, 1, 0, nullptr},
    {{497, 364, 581, 382}, nullptr, 0, 1, 0, total_label},
};

// The symbol of the current currency at the end of each label that names it.
void set_currency_labels() {
  // Overwrites the last character and keeps the length, so repeated calls hit the same place:
  // "Value  " has seven characters, and index 6 is replaced each time. CurrencySymbol must not be
  // empty, or the label would be cut short.
  for (char* label : {total_label, price_heading, value_heading}) label[std::strlen(label) - 1] = CurrencySymbol[0];
}

// Takes no font and draws in the one last selected, so callers select FONT_DIALOG_13 beforehand.
void draw(const char* text, int16_t colour, int x, int y, int16_t justify) {
  int16_t status = 0;
  gfx_text_draw(text, static_cast<int16_t>(std::strlen(text)), colour, -1, static_cast<int16_t>(x),
                static_cast<int16_t>(y), 0, justify, 0, &status);
}

void draw_money(Money amount, int right, int y) {
  char text[MONEY_TEXT_SIZE];
  util_format_money(amount, text);
  draw(text, COLOUR_FIELD_TEXT, right, y, TEXT_RIGHT);
}

// A heading in white over its black shadow.
void draw_heading(const char* text, int x, int16_t justify, int16_t box_width) {
  help_draw_marked_line(text, static_cast<int16_t>(std::strlen(text)), COLOUR_WHITE, -1, static_cast<int16_t>(x),
                        kHeadingY, 0, justify, box_width, FontSlots[FONT_DIALOG_13], 1);
}

void draw_headings() {
  draw_heading("Qty", 127, HELP_LEFT, 0);
  // 148 is the description box's left edge plus 24, where draw_line starts the title and authors,
  // so the heading is centred over the same width.
  draw_heading("Title / Authors", 148, HELP_CENTRED, kTitleWidth);
  draw_heading(price_heading, 490, HELP_RIGHT, 0);
  draw_heading(value_heading, 497, HELP_CENTRED, 581 - 497 + 1);
}

void draw_line(int i) {
  const OrderLine& line = order.lines[i];
  const BookRecord& book = OrderBooks[i];
  const Rect d = description_rect(i);
  const Rect v = value_rect(i);
  FontHandle font = FontSlots[FONT_DIALOG_13];
  int16_t status = 0;
  char text[BOOK_AUTHOR_LIST_SIZE];

  gfx_font_select(font, &status);
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(line.quantity));
  draw(text, COLOUR_FIELD_TEXT, d.x1 + 20, d.y1 + 4, TEXT_RIGHT);
  help_fit_text(book.title, sizeof book.title, font, kTitleWidth, text);
  draw(text, COLOUR_FIELD_TEXT, d.x1 + 24, d.y1 + 4, TEXT_LEFT);
  // The precision stops the copy at the field's size, because the record's ISBN is not relied on
  // to have a terminator.
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof book.isbn), book.isbn);
  draw(text, COLOUR_FIELD_TEXT, d.x2 - 5, d.y1 + 4, TEXT_RIGHT);

  // The full author list needs a buffer of its own, since the shortened one is written to text.
  char authors[BOOK_AUTHOR_LIST_SIZE];
  book_author_list(book, authors);
  help_fit_text(authors, static_cast<int16_t>(std::strlen(authors)), font, kTitleWidth, text);
  draw(text, COLOUR_FIELD_TEXT, d.x1 + 24, d.y1 + 21, TEXT_LEFT);
  draw_money(line.unit_price, d.x2 - 5, d.y1 + 21);
  draw_money(line.line_value, v.x2 - 5, v.y1 + 3);
}

}  // namespace

// The header's extern declarations make these const bars visible to the other files. The counts
// must follow the item arrays.
const KeyBar order_normal_bar = {normal_items, 6, -1};
const KeyBar order_amend_bar = {amend_items, 5, -1};

// The currency symbol is set before the headings and labels that show it are drawn, and the frames
// come before the contents, which are written on top of them.
void order_form_draw_table() {
  set_currency_labels();
  ui_draw_panel(kPanel);
  draw_headings();
  for (const OutputField& box : boxes) ui_draw_output_field_label(box);
  for (const OutputField& box : boxes) ui_draw_field_frame(box.rect);
  // Capped because there are boxes for a fixed number of lines.
  for (int i = 0; i < order.order_line_count && i < ORDER_MAX_LINES; ++i) draw_line(i);
  int16_t status = 0;
  // Selected again for the total, because draw_line does not run when the order has no lines.
  gfx_font_select(FontSlots[FONT_DIALOG_13], &status);
  const Rect& total = boxes[8].rect;
  draw_money(order.total_value, total.x2 - 5, total.y1 + 3);
}

// Does not clear what was there before; after a help page the callers run ui_clear_work_area
// first.
void order_form_redraw(const KeyBar& bar) {
  screen_draw_page_body(PAGE_ORDER_FORM);
  order_form_draw_table();
  ui_draw_key_bar(bar);
}

// The text is laid out across the rectangle's full width, both edges included: 134 to 571 gives
// 438.
void order_form_dialog_text(PageId page, const Rect& rect, int16_t dy, int16_t indent, int16_t mode) {
  help_draw_page_text(page, FontSlots[FONT_DIALOG_16], rect.x1, static_cast<int16_t>(rect.y1 + dy), indent,
                      static_cast<int16_t>(rect.x2 - rect.x1 + 1), 2, COLOUR_WHITE, -1, 0, mode);
}

// Placed from the bottom edge, so it follows the height of the dialog: a rectangle ending at 373
// puts it at 347.
void order_form_cancel_prompt(const Rect& rect) {
  const char* cancel = "Esc to cancel";
  help_draw_marked_line(cancel, static_cast<int16_t>(std::strlen(cancel)), COLOUR_WHITE, -1,
                        static_cast<int16_t>(rect.x1 + 20), static_cast<int16_t>(rect.y2 - 26), 0, HELP_LEFT, 0,
                        FontSlots[FONT_DIALOG_16], 1);
}
