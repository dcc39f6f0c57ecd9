// The order form screen (ScreenId::OrderForm): the books on the order with their
// quantities, prices and values and the total; amending, clearing and printing the order.
// Every way out leads to the main menu.
#include "base/app_globals.h"
#include "screens/order_form_parts.h"
#include "screens/screen_frame.h"
#include "screens/screens.h"
#include "text/page_ids.h"
#include "ui/key_bar.h"
#include "viewers/page_viewer.h"

void screen_order_form() {
  screen_set_page(PAGE_ORDER_FORM);
  ScreenState = ScreenId::MainMenu;
  if (order.order_line_count == 0) return;  // the menu enters only with a line
  order_price_lines();
  ui_draw_screen_furniture();
  help_draw_heading(PAGE_ORDER_FORM);
  order_form_redraw(order_normal_bar);

  for (;;) {
    ui_flush_keyboard();
    KeyCode key = ui_get_key();
    const Button* button = screen_button_for(order_normal_bar, key);
    if (!button) continue;
    screen_mark(*button);
    switch (key) {
      case KEY_ESC:
      case KEY_F10: return;
      case KEY_F1:
        help_view_pages(help_panel, PAGE_ORDER_FORM_HELP, PAGE_ORDER_FORM_HELP);
        ui_clear_work_area();
        order_form_redraw(order_normal_bar);
        break;
      case KEY_F7:
        order_form_print();
        order_form_draw_table();
        screen_unmark(order_print_button);
        break;
      case KEY_F8:
        if (ui_choice_box(choice_panel, PAGE_ORDER_CLEAR, YesNoBar, ChoiceEscape::IGNORED) == 'Y') {
          order_clear();
          return;
        }
        order_form_draw_table();
        screen_unmark(order_clear_button);
        break;
      case KEY_F9:
        if (order_form_amend()) return;
        break;
      default: break;
    }
  }
}
