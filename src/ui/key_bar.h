// Key buttons and key bars, and the dialogs: message, choice, printing progress and
// print result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/printer_status.h"
#include "text/help_text.h"
#include "ui/furniture.h"
#include "ui/keyboard.h"

// The Yes/No bar of the confirmation boxes, relative to the dialog panel. Start-up
// builds it with ui_build_yes_no_bar.
extern const Button YES_BUTTON;
extern const Button NO_BUTTON;
extern KeyBar YesNoBar;
void ui_build_yes_no_bar();

// The standard key-bar grid: 150 x 30 buttons in columns at x 114, 278, 442 and rows
// at y 404, 442.
inline constexpr Rect key_grid_rect(int column, int row) {
  return Rect{static_cast<int16_t>(114 + 164 * column), static_cast<int16_t>(404 + 38 * row),
              static_cast<int16_t>(114 + 164 * column + 149), static_cast<int16_t>(404 + 38 * row + 29)};
}

void ui_draw_key_button(const Button& button);
// Paints the button and its shadow white.
void ui_erase_key_button(const Button& button);
void ui_draw_dialog_button(const Button& button);
void ui_draw_button_label(const Button& button, int16_t colour);
// Every button, then the focus mark on the focused one.
void ui_draw_key_bar(const KeyBar& bar);

// A help page as a message; returns after any key.
void ui_message_box(const Panel& panel, PageId page);
// Whether Esc answers a choice box.
enum class ChoiceEscape : uint8_t {
  IGNORED = 0,
  ALLOWED = 1,
};

// A help page with the bar's buttons; returns the chosen key (upper-cased), or 27 for
// Esc when it is allowed.
KeyCode ui_choice_box(const Panel& panel, PageId page, const KeyBar& bar, ChoiceEscape escape);
// A dialog panel with lines of text, each word-wrapped to the panel, and the button
// under it; returns after any key.
void ui_text_box(const Panel& panel, const std::vector<std::string>& lines);
// A dialog panel with one line of text; returns at once.
void ui_progress_box(const Panel& panel, const char* text);
// Adds the print result (literal 5000, or 5001 and 5002 when status is not OK) to the
// box ui_progress_box left, and waits for any key.
void ui_print_result_box(const Panel& panel, PrinterStatus status);
