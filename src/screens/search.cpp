// The search criteria screen (ScreenId::Search): the criteria record filled in field by
// field, a subject chosen from the list, and F2 to search.
#include <algorithm>
#include <iterator>
#include <cstring>

#include "base/app_globals.h"
#include "screens/screen_frame.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "screens/subject_list.h"
#include "search/criteria.h"
#include "search/search.h"
#include "settings/settings.h"
#include "text/help_text.h"
#include "text/page_ids.h"
#include "ui_types/colours.h"
#include "ui/field_boxes.h"
#include "ui/field_editor.h"
#include "ui/furniture.h"
#include "ui/key_bar.h"
#include "ui/pick_list.h"
#include "viewers/page_viewer.h"

namespace {

const Panel kPanel = {{114, 153, 591, 393}, "Search Criteria", 24};
const Panel kSearchingBox = {{284, 248, 421, 298}, "", 0};

enum Field : int { AUTHOR_1, AUTHOR_2, AUTHOR_3, TITLE, SERIES, SUBJECT, ISBN, SINCE, FIELD_COUNT };

// The boxes sized by their fields: the authors side by side, the title, series and
// subject boxes from the same left edge, the year's box ending where theirs do.
constexpr int kFormX = 198;
constexpr int author_x(int i) { return kFormX + i * ui_input_field_width(SEARCH_AUTHOR_WIDTH); }
constexpr int kSinceX =
    ui_input_field_box(kFormX, 0, SEARCH_TITLE_WIDTH).x2 + 1 - ui_input_field_width(sizeof Criteria.since_year);

InputField fields[FIELD_COUNT] = {
    ui_input_field_at(author_x(0), 223, Criteria.author[0], SEARCH_AUTHOR_WIDTH, "Authors"),
    ui_input_field_at(author_x(1), 223, Criteria.author[1], SEARCH_AUTHOR_WIDTH, nullptr),
    ui_input_field_at(author_x(2), 223, Criteria.author[2], SEARCH_AUTHOR_WIDTH, nullptr),
    ui_input_field_at(kFormX, 253, Criteria.title, SEARCH_TITLE_WIDTH, "Title"),
    ui_input_field_at(kFormX, 283, Criteria.series, SEARCH_SERIES_WIDTH, "Series"),
    ui_input_field_at(kFormX, 313, subject_name, SUBJECT_NAME_LENGTH, "Subject"),
    ui_input_field_at(kFormX, 343, Criteria.isbn, sizeof Criteria.isbn, "ISBN"),
    ui_input_field_at(kSinceX, 343, Criteria.since_year, sizeof Criteria.since_year, "Since 1st Jan"),
};
InputField* field_items[FIELD_COUNT] = {&fields[0], &fields[1], &fields[2], &fields[3],
                                        &fields[4], &fields[5], &fields[6], &fields[7]};
const FieldList<InputField> kFields = {field_items, FIELD_COUNT};

// The subject field takes no character: its letters open the subject list.
using enum FieldClass;
constexpr FieldClasses kAuthorClasses = {UPPER_CASE | LETTERS | DIGITS, ".-'&* "};
constexpr FieldClasses kTextClasses = {UPPER_CASE | ANY | LETTERS | DIGITS, ""};
constexpr FieldClasses kSubjectClasses = {UPPER_CASE, ""};
constexpr FieldClasses kIsbnClasses = {UPPER_CASE | LETTERS | DIGITS, " "};
constexpr FieldClasses kYearClasses = {UPPER_CASE | DIGITS, " "};
constexpr const FieldClasses* kClasses[FIELD_COUNT] = {&kAuthorClasses, &kAuthorClasses, &kAuthorClasses,
                                                       &kTextClasses,   &kTextClasses,   &kSubjectClasses,
                                                       &kIsbnClasses,   &kYearClasses};

constexpr KeyCode kNormalExits[] = {KEY_ENTER, KEY_TAB, KEY_SHIFT_TAB, KEY_F1, KEY_F2, KEY_F8, KEY_F10, KEY_ESC, 0};

// The normal exit keys, then Backspace, Del, A to Z and space.
struct SubjectExits {
  KeyCode keys[std::size(kNormalExits) - 1 + 2 + 26 + 1 + 1] = {};
  constexpr SubjectExits() {
    size_t n = 0;
    for (size_t i = 0; kNormalExits[i] != 0; ++i) keys[n++] = kNormalExits[i];
    keys[n++] = KEY_BACKSPACE;
    keys[n++] = KEY_DEL;
    for (KeyCode c = 'A'; c <= 'Z'; ++c) keys[n++] = c;
    keys[n++] = ' ';
    keys[n] = 0;
  }
};
constexpr SubjectExits kSubjectExits;

Button buttons[] = {
    {key_grid_rect(0, 0), "Esc  Go Back", BUTTON_CENTRED, KEY_ESC},
    {key_grid_rect(0, 1), "F1  Help", BUTTON_CENTRED, KEY_F1},
    {key_grid_rect(1, 0), "F2  Search", BUTTON_CENTRED, KEY_F2},
    {key_grid_rect(1, 1), "F8  Clear", BUTTON_CENTRED, KEY_F8},
    {key_grid_rect(2, 1), "F10  Main Menu", BUTTON_CENTRED, KEY_F10},
};
Button* button_items[] = {&buttons[0], &buttons[1], &buttons[2], &buttons[3], &buttons[4]};
const KeyBar kBar = {button_items, 5, -1};

// The message page of a failed search and the field the cursor goes to.
struct Failure {
  SearchOutcome outcome;
  PageId page;
  int field;
};
constexpr Failure kFailures[] = {
    {SearchOutcome::NOTHING_FOUND, PAGE_NO_BOOK_FOUND, AUTHOR_1},
    {SearchOutcome::NO_CRITERION, PAGE_NO_CRITERION, AUTHOR_1},
    {SearchOutcome::BAD_ISBN, PAGE_BAD_ISBN, ISBN},
    {SearchOutcome::BAD_YEAR, PAGE_BAD_YEAR, SINCE},
};

void draw_form() {
  ui_draw_panel(kPanel);
  for (const InputField& field : fields) ui_draw_field_label(field);
  ui_draw_input_fields(kFields);
}

void clear_subject() {
  std::memset(subject_name, ' ', sizeof subject_name);
  std::memset(Criteria.subject, ' ', sizeof Criteria.subject);
}

// The subject list, opened on the first subject whose name begins with the key's
// character or a later one (the last subject when none does). Entry 0 is the no-subject
// choice: it leaves the box blank but its code goes into the record.
void choose_subject(KeyCode key) {
  if (Subjects.count == 0) return;  // a disc without subjects offers no list
  int16_t initial = static_cast<int16_t>(Subjects.count - 1);
  for (uint16_t i = 0; i < Subjects.count; ++i)
    if (static_cast<unsigned char>(Subjects.names[i][0]) >= key) {
      initial = static_cast<int16_t>(i);
      break;
    }
  PickList list = subject_pick_list(Subjects.names, static_cast<int16_t>(Subjects.count), 7);
  list.initial = initial;
  ui_draw_pick_list(list);
  int16_t chosen = ui_pick_list_select(list, KEY_ESC);
  if (chosen >= 0) {
    std::memset(subject_name, ' ', sizeof subject_name);
    if (chosen != 0) {
      const char* name = Subjects.names[chosen];
      std::memcpy(subject_name, name, std::min(std::strlen(name), sizeof subject_name));
    }
    std::memcpy(Criteria.subject, Subjects.codes + SUBJECT_CODE_LENGTH * chosen, SUBJECT_CODE_LENGTH);
  }
  draw_form();
}

// F2: the "Searching" box, the search, and on failure its message; returns true when
// books were found. On failure *field is the field at fault.
bool search(int* field) {
  ui_draw_dialog_panel(kSearchingBox);
  const Rect& r = kSearchingBox.rect;
  const char* text = "Searching . . .";
  help_draw_marked_line(text, static_cast<int16_t>(std::strlen(text)), COLOUR_WHITE, -1, r.x1,
                        static_cast<int16_t>(r.y1 + 16), 0, HELP_CENTRED, static_cast<int16_t>(r.x2 - r.x1 + 1),
                        FontSlots[FONT_DIALOG_16], 1);
  SearchOutcome outcome = SearchOutcome::FOUND;
  search_run(&Criteria, &result_books, &result_count, &outcome);
  if (outcome == SearchOutcome::FOUND) return true;
  for (const Failure& failure : kFailures)
    if (failure.outcome == outcome) {
      ui_message_box(message_panel, failure.page);
      *field = failure.field;
    }
  draw_form();
  return false;
}

}  // namespace

void screen_search() {
  list_position_valid = 0;
  screen_set_page(PAGE_SEARCH);
  int field = AUTHOR_1;
  ui_draw_screen_furniture();
  help_draw_heading(PAGE_SEARCH);
  screen_draw_page_body(PAGE_SEARCH);
  draw_form();
  ui_draw_key_bar(kBar);
  ui_set_overwrite_start(EditMode::OVERWRITE);

  for (;;) {
    const KeyCode* exits = field == SUBJECT ? kSubjectExits.keys : kNormalExits;
    KeyCode key = ui_edit_input_field(fields[field], *kClasses[field], exits);
    const Button* button = screen_button_for(kBar, key);
    switch (key) {
      case KEY_TAB:
      case KEY_ENTER: field = (field + 1) % FIELD_COUNT; break;
      case KEY_SHIFT_TAB: field = (field + FIELD_COUNT - 1) % FIELD_COUNT; break;
      case KEY_ESC:
      case KEY_F10:
        screen_mark(*button);
        ScreenState = ScreenId::MainMenu;
        return;
      case KEY_F1:
        screen_mark(*button);
        help_view_pages(help_panel, PAGE_SEARCH_HELP, PAGE_SEARCH_HELP);
        ui_clear_work_area();
        screen_draw_page_body(PAGE_SEARCH);
        draw_form();
        ui_draw_key_bar(kBar);
        break;
      case KEY_F2:
        screen_mark(*button);
        if (search(&field)) {
          ScreenState = ScreenId::SelectionList;
          return;
        }
        screen_unmark(*button);
        break;
      case KEY_F8:
        screen_mark(*button);
        search_clear_criteria(&Criteria);
        std::memset(subject_name, ' ', sizeof subject_name);
        ui_draw_input_fields(kFields);
        screen_unmark(*button);
        field = AUTHOR_1;
        break;
      case KEY_BACKSPACE:
      case KEY_DEL:  // only the subject field lets these out: they clear the subject
        clear_subject();
        ui_draw_field_text(fields[SUBJECT], COLOUR_FIELD_TEXT, COLOUR_FIELD_INTERIOR);
        field = (field + 1) % FIELD_COUNT;
        break;
      default:  // a letter or space in the subject field
        choose_subject(key);
        field = (field + 1) % FIELD_COUNT;
        break;
    }
  }
}
