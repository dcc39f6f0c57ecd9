/*
 * Draws buttons and the dialogs that carry them, then holds the program until a key answers. A
 * dialog is built in layers: panel, title and text, buttons, and finally the focus frame on the
 * accepted button, kept in view by a short pause. The drawing functions take button rectangles in
 * screen coordinates, so the choice box first shifts a bar's rectangles by its panel's corner.
 * Pending keys are dropped before each wait.
 */
#include "ui/key_bar.h"

#include <cstdio>
#include <cstring>

#include "base/app_globals.h"
#include "literals/literal_table.h"
#include "ui_types/colours.h"
#include "util/timing.h"

const Button YES_BUTTON = {{70, 150, 169, 179}, "Yes", BUTTON_CENTRED, 'Y'};
const Button NO_BUTTON = {{270, 150, 369, 179}, "No", BUTTON_CENTRED, 'N'};
// Empty until ui_build_yes_no_bar has run. A choice box given the empty bar has no key to match,
// so it could end only through an allowed Esc.
KeyBar YesNoBar = {nullptr, 0, -1};

namespace {

// Buttons beyond this many in a bar are neither drawn nor accepted by ui_choice_box.
constexpr int kMaxChoiceButtons = 10;
constexpr double kKeyTakenPause = 0.1;
constexpr int kResultLength = 80;

// Static, because YesNoBar keeps pointing at them. The copies are needed because these item
// pointers are to non-const buttons, while YES_BUTTON and NO_BUTTON are const.
Button* yes_no_items[2];
Button yes_no_copies[2];

void draw_centred_line(const Panel& panel, const char* text, int y_offset) {
  help_draw_marked_line(text, static_cast<int16_t>(std::strlen(text)), 15, -1, panel.rect.x1,
                        static_cast<int16_t>(panel.rect.y1 + y_offset), 0, HELP_CENTRED,
                        static_cast<int16_t>(panel.rect.x2 - panel.rect.x1 + 1), FontSlots[FONT_DIALOG_16], 0);
}

// The dialog panel with the page's title and lines.
void draw_page_dialog(const Panel& panel, PageId page) {
  ui_draw_dialog_panel(panel);
  help_draw_box_title(page, panel, FontSlots[FONT_HELVB_22], 16, COLOUR_WHITE);
  help_draw_page_text(page, FontSlots[FONT_DIALOG_16], panel.rect.x1, static_cast<int16_t>(panel.rect.y1 + 50), 10,
                      static_cast<int16_t>(panel.rect.x2 - panel.rect.x1 + 1), 2, 15, -1, 0, HELP_CENTRED);
}

// The "Press Any Key" button under a dialog; waits for one key and marks it.
void dismiss(const Panel& panel) {
  const Rect& r = panel.rect;
  // Centres a 256-pixel button: in a panel from x 100 to 499 the spare 144 is halved, giving 172
  // to 427. The panel must be at least 256 pixels wide, since the unsigned cast turns a negative
  // spare into a huge offset.
  auto x1 = static_cast<int16_t>(r.x1 + (static_cast<uint16_t>(r.x2 - r.x1 - 255) >> 1));
  auto y1 = static_cast<int16_t>(r.y2 - 50);
  Button button = {{x1, y1, static_cast<int16_t>(x1 + 255), static_cast<int16_t>(y1 + 29)},
                   "Press Any Key To Continue ...",
                   BUTTON_CENTRED,
                   0};
  ui_draw_dialog_button(button);
  // Without this, a key typed before the box appeared would dismiss it unread.
  ui_flush_keyboard();
  ui_get_key();
  ui_draw_focus_frame(button.rect, COLOUR_FOCUS_MARK);
  util_delay_seconds(kKeyTakenPause);
}

}  // namespace

void ui_build_yes_no_bar() {
  yes_no_copies[0] = YES_BUTTON;
  yes_no_copies[1] = NO_BUTTON;
  yes_no_items[0] = &yes_no_copies[0];
  yes_no_items[1] = &yes_no_copies[1];
  YesNoBar = {yes_no_items, 2, -1};
}

void ui_draw_button_label(const Button& button, int16_t colour) {
  if (!button.label || button.label[0] == '\0') return;
  int16_t status = 0;
  gfx_font_select(FontSlots[FONT_DIALOG_16], &status);
  const Rect& r = button.rect;
  // The label box is inset 6 pixels on both sides: YES_BUTTON, x 70 to 169, gives x 76 and a box
  // of 88. Its y is 150 + 14 - 8 = 156.
  int x = r.x1 + 6 + (button.label_align == BUTTON_LEFT ? 10 : 0);
  int y = r.y1 + (r.y2 - r.y1) / 2 - 8;
  auto box = static_cast<int16_t>(r.x2 - r.x1 - 11);
  auto len = static_cast<int16_t>(std::strlen(button.label));
  // The copy in colour 0, one pixel right and down, must go first so that the label lies on top of
  // it.
  gfx_text_draw(button.label, len, 0, -1, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), 0,
                button.label_align, box, &status);
  gfx_text_draw(button.label, len, colour, -1, static_cast<int16_t>(x), static_cast<int16_t>(y), 0, button.label_align,
                box, &status);
}

void ui_draw_key_button(const Button& button) {
  ui_draw_button_frame(button.rect, COLOUR_PANEL_LIGHT, COLOUR_PANEL_FACE, COLOUR_PANEL_DARK, COLOUR_PANEL_SHADOW);
  ui_draw_button_label(button, COLOUR_WHITE);
}

void ui_erase_key_button(const Button& button) {
  ui_draw_button_frame(button.rect, COLOUR_WORK_AREA, COLOUR_WORK_AREA, COLOUR_WORK_AREA, COLOUR_WORK_AREA);
}

void ui_draw_dialog_button(const Button& button) {
  ui_draw_button_frame(button.rect, COLOUR_DIALOG_LIGHT, COLOUR_DIALOG_FACE, COLOUR_DIALOG_DARK, COLOUR_SHADOW);
  ui_draw_button_label(button, COLOUR_WHITE);
}

void ui_draw_key_bar(const KeyBar& bar) {
  for (uint16_t i = 0; i < bar.count; ++i)
    if (bar.items[i]) ui_draw_key_button(*bar.items[i]);
  // A focused index of -1 marks nothing. The frame lies inside the button, so drawing the button
  // afterwards would cover it.
  if (bar.focused >= 0 && bar.focused < bar.count && bar.items[bar.focused])
    ui_draw_focus_frame(bar.items[bar.focused]->rect, COLOUR_FOCUS_MARK);
}

void ui_message_box(const Panel& panel, PageId page) {
  draw_page_dialog(panel, page);
  dismiss(panel);
}

KeyCode ui_choice_box(const Panel& panel, PageId page, const KeyBar& bar, ChoiceEscape escape) {
  draw_page_dialog(panel, page);
  Button copies[kMaxChoiceButtons];
  int count = 0;
  for (uint16_t i = 0; i < bar.count && count < kMaxChoiceButtons; ++i) {
    if (!bar.items[i]) continue;
    // Works on a copy, so the bar keeps its panel-relative rectangles and can serve another panel.
    // With a panel at x1 = 100, YES_BUTTON's 70 to 169 becomes 170 to 269.
    Button b = *bar.items[i];
    b.rect.x1 = static_cast<int16_t>(b.rect.x1 + panel.rect.x1);
    b.rect.x2 = static_cast<int16_t>(b.rect.x2 + panel.rect.x1);
    b.rect.y1 = static_cast<int16_t>(b.rect.y1 + panel.rect.y1);
    b.rect.y2 = static_cast<int16_t>(b.rect.y2 + panel.rect.y1);
    copies[count++] = b;
    ui_draw_dialog_button(b);
  }
  for (;;) {
    ui_flush_keyboard();
    KeyCode key = ui_key_upper(ui_get_key());
    if (key == KEY_ESC && escape == ChoiceEscape::ALLOWED) return KEY_ESC;
    for (int i = 0; i < count; ++i) {
      // The typed key is already upper-cased, so a button's letter must be stored in upper case to
      // match. If two buttons share a key, the first is marked.
      if (copies[i].key != key) continue;
      ui_draw_focus_frame(copies[i].rect, COLOUR_FOCUS_MARK);
      util_delay_seconds(kKeyTakenPause);
      return key;
    }
  }
}

namespace {

// Splits text at spaces into lines no wider than width pixels in the dialog font; a
// word wider than that stands on a line of its own.
std::vector<std::string> wrap_to_width(const std::string& text, int width) {
  int16_t status = 0;
  gfx_font_select(FontSlots[FONT_DIALOG_16], &status);
  auto fits = [&](const std::string& line) {
    return gfx_text_width(line.c_str(), static_cast<int16_t>(line.size()), 0, &status) <= width;
  };
  std::vector<std::string> out;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    // Consecutive spaces yield empty words; skipping them reduces each run to one space between
    // words.
    if (word.empty()) continue;
    std::string longer = line.empty() ? word : line + ' ' + word;
    if (line.empty() || fits(longer)) {
      line = longer;
    } else {
      out.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

}  // namespace

void ui_text_box(const Panel& panel, const std::vector<std::string>& lines) {
  ui_draw_dialog_panel(panel);
  const int width = panel.rect.x2 - panel.rect.x1 + 1 - 24;
  // Lines are 18 pixels apart and the button starts 50 above y2. For a panel 200 pixels high this
  // gives 131, so unbroken lines run from 16 to 124, seven in all.
  const int last = panel.rect.y2 - panel.rect.y1 - 50 - 18;  // above the button
  int y = 16;
  for (const std::string& text : lines) {
    for (const std::string& line : wrap_to_width(text, width)) {
      // Leaves only the inner loop, but y never shrinks, so later texts draw nothing either;
      // whatever does not fit is dropped.
      if (y > last) break;
      draw_centred_line(panel, line.c_str(), y);
      y += 18;
    }
    y += 6;
  }
  dismiss(panel);
}

void ui_progress_box(const Panel& panel, const char* text) {
  ui_draw_dialog_panel(panel);
  draw_centred_line(panel, text, 50);
}

void ui_print_result_box(const Panel& panel, PrinterStatus status) {
  char line_one[kResultLength] = "";
  char line_two[kResultLength] = "";
  if (status != PrinterStatus::OK) {
    std::snprintf(line_one, sizeof line_one, "%s", lit_get(5001, 1, &Literals));
    std::snprintf(line_two, sizeof line_two, "%s", lit_get(5002, 1, &Literals));
  } else {
    std::snprintf(line_one, sizeof line_one, "%s", lit_get(5000, 1, &Literals));
  }
  // Offsets 86 and 104 lie below the progress text at 50, which therefore stays visible. On
  // success line_two is still empty.
  draw_centred_line(panel, line_one, 86);
  draw_centred_line(panel, line_two, 104);
  dismiss(panel);
}
