// One function per screen state (ScreenId). Each draws its whole screen, reads keys until
// the user chooses where to go, stores the next state in ScreenState and returns; a
// screen never calls another.
#pragma once

void screen_logo();
void screen_main_menu();
void screen_search();
void screen_selection_list();
void screen_book_details();
void screen_order_form();
void screen_customer();
void screen_views_menu();
void screen_questionnaire();
void screen_comments();
