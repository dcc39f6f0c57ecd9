/*
 * Defines the data and panels the screens share; the values persist while control passes from one
 * screen to the next.
 */
#include "screens/screen_state.h"

#include <cstring>

BookNo* result_books = nullptr;
uint16_t result_count = 0;
int16_t list_position = 0;
uint8_t list_position_valid = 0;
char current_page_id[PAGE_ID_LENGTH + 1] = "";

char subject_name[SUBJECT_NAME_LENGTH];
namespace {
// Blank from the start, at whatever width the name has.
[[maybe_unused]] const bool kSubjectNameBlank = [] {
  // Spaces, not zeros, stand for no subject, and the array has no extra byte for a terminator.
  std::memset(subject_name, ' ', sizeof subject_name);
  return true;
}();
}  // namespace

uint8_t main_menu_first_time = 1;

const Panel message_panel = {{134, 173, 571, 373}, "", 0};
const Panel choice_panel = {{134, 173, 571, 373}, "", 0};
const Panel print_panel = {{134, 173, 571, 373}, "Printing", 20};
const Panel help_panel = {{112, 85, 597, 475}, "Help", 12};
const Panel info_panel = {{112, 85, 597, 475}, "Velkenbrook Book Company Europe", 12};
const Panel synopsis_panel = {{112, 85, 597, 475}, "Synopsis", 12};

void screen_set_page(const char* page_id) {
  std::strncpy(current_page_id, page_id, PAGE_ID_LENGTH);
  // strncpy writes no terminator when page_id has PAGE_ID_LENGTH characters or more.
  current_page_id[PAGE_ID_LENGTH] = '\0';
}
