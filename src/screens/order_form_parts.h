// The order form screen's parts: the table drawn from the order, the two key bars,
// amending and printing. One screen, in several files.
#pragma once

#include <cstdint>

#include "order/order.h"
#include "screens/screen_state.h"
#include "text/help_text.h"
#include "ui_types/toolkit_types.h"

// The key buttons and the two bars: normal (Esc, F1, F7, F8 Clear, F9, F10) and amend
// (Esc, F1, F5, F8 Remove, F10).
extern Button order_print_button;
extern Button order_clear_button;
extern Button order_amend_button;
extern Button order_change_button;
extern Button order_remove_button;
extern const KeyBar order_normal_bar;
extern const KeyBar order_amend_bar;

// The panel with its headings, the nine frames and the lines in use with the total.
void order_form_draw_table();
// After a help page: the page body, the table and the bar.
void order_form_redraw(const KeyBar& bar);

// A page's lines in a dialog's font and colour, from dy below the rectangle's top.
void order_form_dialog_text(PageId page, const Rect& rect, int16_t dy, int16_t indent, int16_t mode);
// "Esc to cancel" near the foot of a dialog.
void order_form_cancel_prompt(const Rect& rect);

// F9: the amend dialog and its keys. True when the screen is to go to the main menu (F10,
// or the last line removed); otherwise the normal bar and the table are back.
bool order_form_amend();

// F7: refuses without the customer's company and address; otherwise asks for the
// reference and prints. Leaves its dialogs for the caller to repaint.
void order_form_print();
