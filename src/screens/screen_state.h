// What the screens leave for one another: the position in the selection list, the
// chosen subject's name, the current page, the shared panels. The order being collected
// is the order library's.
#pragma once

#include <cstdint>

#include "catalogue/book_record.h"
#include "search/criteria.h"
#include "ui/furniture.h"

// The books the last search found and their count, as search_run handed them back;
// valid until the next search. The selection list and the book details read them.
extern BookNo* result_books;
extern uint16_t result_count;

// Index into the result list of the selected book, and whether the selection list
// reopens on it.
extern int16_t list_position;
extern uint8_t list_position_valid;

constexpr int PAGE_ID_LENGTH = 4;
// The subject's name shows in a box as wide as the title's.
constexpr int SUBJECT_NAME_LENGTH = SEARCH_TITLE_WIDTH;

// The PageId of the current screen; each screen copies its own into it on entry.
extern char current_page_id[PAGE_ID_LENGTH + 1];
void screen_set_page(const char* page_id);
// Display name of the subject chosen on the search screen, space-padded.
extern char subject_name[SUBJECT_NAME_LENGTH];

// 1 until the main menu has been shown once: the first menu keeps the logo's heading
// and shows the welcome box.
extern uint8_t main_menu_first_time;

extern const Panel message_panel;
extern const Panel choice_panel;
extern const Panel print_panel;
extern const Panel help_panel;
extern const Panel info_panel;
extern const Panel synopsis_panel;
