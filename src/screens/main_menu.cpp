// The main menu (ScreenId::MainMenu), the hub every screen returns to.
#include <cstring>

#include "base/app_globals.h"
#include "order/order.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "search/criteria.h"
#include "text/help_text.h"
#include "text/page_ids.h"
#include "ui_types/colours.h"
#include "ui/key_bar.h"
#include "viewers/page_viewer.h"

namespace {

// This table serves both drawing and key lookup. A new entry also needs its pointer in menu_items,
// a higher count in menu_bar and a case in the switch of screen_main_menu.
Button menu_buttons[] = {
    {{114, 442, 263, 471}, "F1  Help", BUTTON_CENTRED, KEY_F1},
    {{228, 153, 483, 182}, "F2  Book Search", BUTTON_LEFT, KEY_F2},
    {{228, 195, 483, 224}, "F3  Review Order Form", BUTTON_LEFT, KEY_F3},
    {{228, 237, 483, 266}, "F4  Velkenbrook Information", BUTTON_LEFT, KEY_F4},
    {{228, 279, 483, 308}, "F5  Customise", BUTTON_LEFT, KEY_F5},
    {{228, 321, 483, 350}, "F6  Your Views", BUTTON_LEFT, KEY_F6},
    {{228, 363, 483, 392}, "F9  Exit", BUTTON_LEFT, KEY_F9},
};
Button* menu_items[] = {&menu_buttons[0], &menu_buttons[1], &menu_buttons[2], &menu_buttons[3],
                        &menu_buttons[4], &menu_buttons[5], &menu_buttons[6]};
const KeyBar menu_bar = {menu_items, 7, -1};

const Panel kWelcomeBox = {{323, 411, 536, 470}, "", 0};

void draw_menu() {
  help_draw_page_body(PAGE_MAIN_MENU, WORK_AREA, 20);
  ui_draw_key_bar(menu_bar);
}

void redraw_menu() {
  ui_clear_work_area();
  draw_menu();
}

// Null for a key with no button here; the menu loop then waits for another key.
const Button* button_for(KeyCode key) {
  for (const Button& b : menu_buttons)
    if (b.key == key) return &b;
  return nullptr;
}

}  // namespace

void screen_main_menu() {
  screen_set_page(PAGE_MAIN_MENU);
  search_clear_criteria(&Criteria);  // every search starts from a blank form
  std::memset(subject_name, ' ', sizeof subject_name);
  // Built on the first visit that finds it empty, because the exit question under F9 needs it.
  if (YesNoBar.count == 0) ui_build_yes_no_bar();

  // While the flag is 1, the furniture and heading that screen_logo faded in are kept; otherwise
  // the previous screen's have to be replaced.
  if (main_menu_first_time != 1) {
    ui_draw_screen_furniture();
    help_draw_heading(PAGE_MAIN_MENU);
  }
  draw_menu();
  if (main_menu_first_time == 1) {
    ui_draw_dialog_panel(kWelcomeBox);
    const Rect& r = kWelcomeBox.rect;
    help_draw_page_text(PAGE_WELCOME, FontSlots[FONT_DIALOG_13], r.x1, static_cast<int16_t>(r.y1 + 8), 10,
                        static_cast<int16_t>(r.x2 - r.x1 + 1), 0, COLOUR_WHITE, -1, 0, HELP_CENTRED);
    // Cleared once the welcome has been drawn, so later visits skip it. redraw_menu does not draw
    // it either, so it goes at the first help page or message.
    main_menu_first_time = 0;
  }

  for (;;) {
    KeyCode key = ui_get_key();  // no flush: type-ahead reaches the menu
    const Button* button = button_for(key);
    if (!button) continue;
    ui_draw_focus_frame(button->rect, COLOUR_FOCUS_MARK);
    switch (key) {
      case KEY_F1:
        help_view_pages(help_panel, PAGE_MAIN_MENU_HELP, PAGE_MAIN_MENU_HELP);
        redraw_menu();
        break;
      case KEY_F2: ScreenState = ScreenId::Search; return;
      case KEY_F3:
        // An empty order is refused here with a message; screen_order_form would otherwise return
        // at once without drawing.
        if (order.order_line_count == 0) {
          ui_message_box(message_panel, PAGE_ORDER_EMPTY);
          redraw_menu();
          break;
        }
        ScreenState = ScreenId::OrderForm;
        return;
      case KEY_F4:
        help_view_pages(info_panel, PAGE_INFORMATION, PAGE_INFORMATION);
        redraw_menu();
        break;
      case KEY_F5: ScreenState = ScreenId::Customer; return;
      case KEY_F6: ScreenState = ScreenId::ViewsMenu; return;
      case KEY_F9:
        // The question is asked only when the order has lines. An answer other than 'Y' falls
        // through to the redraw, and the menu goes on.
        if (order.order_line_count == 0 ||
            ui_choice_box(choice_panel, PAGE_EXIT_WITH_ORDER, YesNoBar, ChoiceEscape::IGNORED) == 'Y') {
          ScreenState = ScreenId::Exit;
          return;
        }
        redraw_menu();
        break;
      default: break;
    }
  }
}
