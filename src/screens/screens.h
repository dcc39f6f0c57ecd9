// One function per screen state. Each draws its whole screen, reads keys until the user
// chooses where to go, stores the next state in ScreenState and returns; a screen never
// calls another.
#pragma once

void screen_logo();            // 0
void screen_main_menu();       // 1
void screen_search();          // 2
void screen_selection_list();  // 3
void screen_book_details();    // 4
void screen_order_form();      // 5
void screen_customer();        // 6
void screen_views_menu();      // 7
void screen_questionnaire();   // 8
void screen_comments();        // 9
