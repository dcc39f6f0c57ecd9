// The views menu (ScreenId::ViewsMenu): the way to the questionnaire and to the comments.
// Each visit starts afresh: nothing answered or printed yet.
#include "base/app_globals.h"
#include "screens/screen_frame.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "screens/views_state.h"
#include "text/page_ids.h"
#include "ui/key_bar.h"
#include "viewers/page_viewer.h"

namespace {

Button questionnaire_button = {key_grid_rect(1, 0), "F5  Questionnaire", BUTTON_CENTRED, KEY_F5};
Button comments_button = {key_grid_rect(1, 1), "F6  Comments", BUTTON_CENTRED, KEY_F6};
Button* bar_items[] = {&views_back_button, &views_help_button, &questionnaire_button, &comments_button,
                       &views_main_menu_button};
// The 5 must match the number of entries in bar_items.
const KeyBar kBar = {bar_items, 5, -1};

void draw_menu() {
  screen_draw_page_body(PAGE_VIEWS_MENU);
  ui_draw_key_bar(kBar);
}

}  // namespace

// Loops until a key picks another screen: each return first sets ScreenState, which tells where to
// go next, while help stays in the loop.
void screen_views_menu() {
  screen_set_page(PAGE_VIEWS_MENU);
  questionnaire_done = 0;
  comments_printed = 0;
  ui_draw_screen_furniture();
  help_draw_heading(PAGE_VIEWS_MENU);
  draw_menu();

  for (;;) {
    KeyCode key = ui_get_key();  // no flush: type-ahead reaches the menu
    const Button* button = screen_button_for(kBar, key);
    // A key that yields no button is dropped here, before screen_mark dereferences the pointer.
    if (!button) continue;
    screen_mark(*button);
    switch (key) {
      case KEY_ESC:
      case KEY_F10: ScreenState = ScreenId::MainMenu; return;
      case KEY_F5: ScreenState = ScreenId::Questionnaire; return;
      case KEY_F6: ScreenState = ScreenId::Comments; return;
      case KEY_F1:
        help_view_pages(help_panel, PAGE_VIEWS_MENU_HELP, PAGE_VIEWS_MENU_HELP);
        // Help leaves ScreenState alone and comes back to this loop, so the page body and key bar
        // are drawn again; the furniture and heading drawn on entry are not.
        ui_clear_work_area();
        draw_menu();
        break;
      default: break;
    }
  }
}
