// The customer details screen (ScreenId::Customer): the customer's company, address and
// numbers, edited in place in the record the printouts read; F5 keeps them in the
// customer file. Leaving with changes that were not saved asks first.
#include <cstring>

#include "base/app_globals.h"
#include "screens/screen_frame.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "settings/customer_file.h"
#include "text/page_ids.h"
#include "ui/field_boxes.h"
#include "ui/field_editor.h"
#include "ui/key_bar.h"
#include "viewers/page_viewer.h"

namespace {

const Panel kPanel = {{114, 153, 591, 393}, nullptr, 0};
const Panel kSavedPanel = {{184, 203, 521, 343}, "", 24};
const Panel kNotSavedPanel = {{124, 163, 581, 383}, "", 24};  // inside the form's panel, which is drawn again over it

constexpr int kFieldCount = 10;

// In tab order; the record's members are in file order (contact before the telephone).
// The boxes are sized by their members, from one left edge; the fax's ends where the
// company's does.
constexpr int kFormX = 198;
constexpr int kFaxX =
    kFormX + ui_input_field_width(sizeof Customer.company) - ui_input_field_width(sizeof Customer.fax);
InputField fields[kFieldCount] = {
    ui_input_field_at(kFormX, 163, Customer.company, sizeof Customer.company, "Company"),
    ui_input_field_at(kFormX, 193, Customer.address1, sizeof Customer.address1, "Address"),
    ui_input_field_at(kFormX, 213, Customer.address2, sizeof Customer.address2, nullptr),
    ui_input_field_at(kFormX, 233, Customer.address3, sizeof Customer.address3, nullptr),
    ui_input_field_at(kFormX, 253, Customer.address4, sizeof Customer.address4, nullptr),
    ui_input_field_at(kFormX, 273, Customer.postcode, sizeof Customer.postcode, "Postcode"),
    ui_input_field_at(kFormX, 303, Customer.telephone, sizeof Customer.telephone, "Tel"),
    ui_input_field_at(kFaxX, 303, Customer.fax, sizeof Customer.fax, "Fax"),
    ui_input_field_at(kFormX, 333, Customer.contact, sizeof Customer.contact, "Contact"),
    ui_input_field_at(kFormX, 363, Customer.customer_number, sizeof Customer.customer_number, "Cust. No."),
};
InputField* field_items[kFieldCount] = {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4],
                                        &fields[5], &fields[6], &fields[7], &fields[8], &fields[9]};

constexpr int kPostcode = 5;
constexpr int kCustomerNumber = 9;
using enum FieldClass;
constexpr FieldClasses kTextClasses = {ANY | LETTERS | DIGITS, nullptr};
constexpr FieldClasses kPostcodeClasses = {UPPER_CASE | LETTERS | DIGITS, " "};
constexpr FieldClasses kNumberClasses = {UPPER_CASE | DIGITS, " "};
constexpr KeyCode kExits[] = {KEY_ENTER, KEY_TAB, KEY_SHIFT_TAB, KEY_F1, KEY_F5, KEY_F8, KEY_F10, KEY_ESC, 0};

const FieldClasses& classes_of(int field) {
  if (field == kPostcode) return kPostcodeClasses;
  if (field == kCustomerNumber) return kNumberClasses;
  return kTextClasses;
}

Button esc_button = {key_grid_rect(0, 0), "Esc  Go Back", BUTTON_CENTRED, KEY_ESC};
Button help_button = {key_grid_rect(0, 1), "F1  Help", BUTTON_CENTRED, KEY_F1};
Button save_button = {key_grid_rect(1, 0), "F5  Save", BUTTON_CENTRED, KEY_F5};
Button clear_button = {key_grid_rect(2, 0), "F8  Clear", BUTTON_CENTRED, KEY_F8};
Button menu_button = {key_grid_rect(2, 1), "F10  Main Menu", BUTTON_CENTRED, KEY_F10};
Button* bar_items[] = {&esc_button, &help_button, &save_button, &clear_button, &menu_button};
const KeyBar kBar = {bar_items, 5, -1};

// The record as the file last had it: the record differs exactly when there are
// changes that were not saved.
CustomerDetails saved_copy;

bool unsaved_changes() { return std::memcmp(&Customer, &saved_copy, sizeof Customer) != 0; }

void draw_form() {
  ui_draw_panel(kPanel);
  for (const InputField& field : fields) ui_draw_field_label(field);
  ui_draw_input_fields(FieldList<InputField>{field_items, kFieldCount});
}

// Asks the page's Yes/No question; the form comes back after either answer.
bool confirmed(PageId question, const Button& button) {
  bool yes = ui_choice_box(choice_panel, question, YesNoBar, ChoiceEscape::IGNORED) == 'Y';
  draw_form();
  screen_unmark(button);
  return yes;
}

}  // namespace

void screen_customer() {
  screen_set_page(PAGE_CUSTOMER);
  custfile_load();  // edits left unsaved on an earlier visit go here
  saved_copy = Customer;
  ui_draw_screen_furniture();
  help_draw_heading(PAGE_CUSTOMER);
  screen_draw_page_body(PAGE_CUSTOMER);
  draw_form();
  ui_draw_key_bar(kBar);
  ui_set_overwrite_start(EditMode::OVERWRITE);

  int current = 0;
  for (;;) {
    KeyCode key = ui_edit_input_field(fields[current], classes_of(current), kExits);
    if (const Button* button = screen_button_for(kBar, key)) screen_mark(*button);
    switch (key) {
      case KEY_ENTER:
      case KEY_TAB: current = (current + 1) % kFieldCount; break;
      case KEY_SHIFT_TAB: current = (current + kFieldCount - 1) % kFieldCount; break;
      case KEY_ESC:
      case KEY_F10:
        if (!unsaved_changes() || confirmed(PAGE_CUSTOMER_LEAVE, key == KEY_ESC ? esc_button : menu_button)) {
          ScreenState = ScreenId::MainMenu;
          return;
        }
        break;
      case KEY_F1:
        help_view_pages(help_panel, PAGE_CUSTOMER_HELP, PAGE_CUSTOMER_HELP);
        ui_clear_work_area();
        screen_draw_page_body(PAGE_CUSTOMER);
        draw_form();
        ui_draw_key_bar(kBar);
        break;
      case KEY_F5: {
        // A failed save keeps what was typed on the screen, so that the user can mend
        // the cause (free space) and save again.
        const CustfileSaveResult result = custfile_save();
        if (result.saved)
          ui_message_box(kSavedPanel, PAGE_CUSTOMER_SAVED);
        else
          ui_text_box(kNotSavedPanel, custfile_failure_text(result));
        draw_form();
        if (result.saved || result.replaced) saved_copy = Customer;
        screen_unmark(save_button);
        break;
      }
      case KEY_F8:
        if (confirmed(PAGE_CUSTOMER_CLEAR, clear_button)) {
          std::memset(&Customer, ' ', sizeof Customer);
          draw_form();
        }
        break;
      default: break;
    }
  }
}
