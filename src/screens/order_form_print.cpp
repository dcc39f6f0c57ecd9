// Printing the order form (F7): the customer's company and address must be known; the
// customer's own reference is asked for on every print and printed in the heading.
#include <cstring>

#include "print/print.h"
#include "screens/order_form_parts.h"
#include "settings/customer_file.h"
#include "text/page_ids.h"
#include "ui/field_boxes.h"
#include "ui/field_editor.h"
#include "ui/key_bar.h"
#include "util/strings.h"

namespace {

constexpr int kReferenceLength = 20;
const Panel kReferencePanel = {{134, 173, 571, 373}, "Order Reference", 16};

char reference[kReferenceLength + 1];  // the field's characters and a terminator for the report
InputField reference_field = ui_input_field_at(324, 293, reference, kReferenceLength, "Your Reference");
InputField* reference_items[] = {&reference_field};
constexpr FieldClasses kReferenceClasses = {FieldClass::ANY | FieldClass::LETTERS | FieldClass::DIGITS, nullptr};
constexpr KeyCode kReferenceExits[] = {KEY_ENTER, KEY_TAB, KEY_ESC, 0};

// The company, and the four address lines that follow it in the record.
bool customer_known() {
  static_assert(offsetof(CustomerDetails, address1) + 4 * sizeof Customer.address1 ==
                offsetof(CustomerDetails, postcode));
  return !util_is_blank(Customer.company, sizeof Customer.company) &&
         !util_is_blank(Customer.address1, 4 * sizeof Customer.address1);
}

// The reference typed, false for Esc. Enter on a blank reference goes on editing.
bool ask_reference() {
  ui_draw_dialog_panel(kReferencePanel);
  const Rect& r = kReferencePanel.rect;
  order_form_dialog_text(PAGE_ORDER_REFERENCE, r, 50, 0, HELP_LEFT);
  order_form_cancel_prompt(r);
  std::memset(reference, ' ', kReferenceLength);
  reference[kReferenceLength] = '\0';
  ui_draw_field_label(reference_field);
  ui_draw_input_fields(FieldList<InputField>{reference_items, 1});
  ui_set_overwrite_start(EditMode::OVERWRITE);
  for (;;) {
    if (ui_edit_input_field(reference_field, kReferenceClasses, kReferenceExits) == KEY_ESC) return false;
    if (!util_is_blank(reference, kReferenceLength)) return true;
  }
}

}  // namespace

void order_form_print() {
  if (!customer_known()) {
    ui_message_box(message_panel, PAGE_CUSTOMER_MISSING);
    return;
  }
  if (!ask_reference()) return;
  ui_progress_box(print_panel, "The order form is being printed ...");
  ui_print_result_box(print_panel, print_order_form(order, reference));
}
