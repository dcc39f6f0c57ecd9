// The comments screen (ScreenId::Comments): up to 20 lines typed in the comment editor
// and printed, with the questionnaire's answers when it was just completed in this visit.
// The text lives only while the screen runs.
#include <cstring>

#include "base/app_globals.h"
#include "print/print.h"
#include "screens/screen_frame.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "screens/views_state.h"
#include "text/page_ids.h"
#include "ui_types/colours.h"
#include "ui/field_boxes.h"
#include "ui/key_bar.h"
#include "ui/text_block_editor.h"
#include "viewers/page_viewer.h"

namespace {

constexpr int kLineCount = 20;
constexpr int kLineSize = 61;  // 60 characters and the editor's terminator

const Panel kPanel = {{114, 85, 591, 393}, "", 0};
constexpr Rect kTextArea = {138, 145, 567, 357};
constexpr Rect kStatusBox = {138, 363, 326, 382};
constexpr int16_t kTextDy = 20;
constexpr int16_t kTextMargin = 6;
constexpr int16_t kStatusDx = 6, kStatusDy = 3;

// The buttons are declared outside this screen's code; the count of 4 in kBar has to follow this
// array.
Button* bar_items[] = {&views_back_button, &views_help_button, &views_print_button, &views_main_menu_button};
const KeyBar kBar = {bar_items, 4, -1};
const KeyCode kExitKeys[] = {KEY_ESC, KEY_F1, KEY_F7, KEY_F10, 0};

// Draws the panel, the two frames, the page text and the key bar but none of the typed text, which
// ui_edit_text_block gets through lines on each call. It serves the first drawing and the return
// from help alike.
void draw_panel() {
  ui_draw_panel(kPanel);
  ui_draw_field_frame(kTextArea);
  ui_draw_field_frame(kStatusBox);
  ui_draw_field_text(InputField{kStatusBox, nullptr, 0, nullptr}, COLOUR_WHITE, COLOUR_PANEL_FACE);
  const Rect& r = kPanel.rect;
  help_draw_page_text(PAGE_COMMENTS_TEXT, FontSlots[FONT_DIALOG_16], r.x1, static_cast<int16_t>(r.y1 + kTextDy), 10,
                      static_cast<int16_t>(r.x2 - r.x1 + 1), 0, COLOUR_WHITE, -1, 0, HELP_CENTRED);
  ui_draw_key_bar(kBar);
}

}  // namespace

// Runs the editor until an exit key comes back. Help returns to the editor with the same lines; F7
// prints and then leaves for the main menu, while Esc and F10 leave without printing.
void screen_comments() {
  screen_set_page(PAGE_COMMENTS);
  char text[kLineCount][kLineSize];
  char* lines[kLineCount];
  // Every line starts as 60 spaces and a terminator, so untouched lines count as blank and the
  // report can drop them at the end. The lines array only points into text, so what the editor
  // changes through it is changed in text itself.
  for (int i = 0; i < kLineCount; ++i) {
    std::memset(text[i], ' ', kLineSize - 1);
    text[i][kLineSize - 1] = '\0';
    lines[i] = text[i];
  }
  ui_draw_screen_furniture();
  help_draw_heading(PAGE_COMMENTS);
  draw_panel();

  for (;;) {
    KeyCode key = ui_edit_text_block({.rect = kTextArea,
                                      .margin_x = kTextMargin,
                                      .margin_y = kTextMargin,
                                      .lines = lines,
                                      .line_count = kLineCount,
                                      .line_size = kLineSize,
                                      .font = FontSlots[FONT_8X14],
                                      .fg = COLOUR_FIELD_TEXT,
                                      .bg = COLOUR_FIELD_INTERIOR,
                                      .gap = 0,
                                      .start_mode = EditMode::OVERWRITE,
                                      .status_x = static_cast<int16_t>(kStatusBox.x1 + kStatusDx),
                                      .status_y = static_cast<int16_t>(kStatusBox.y1 + kStatusDy),
                                      .status_fg = COLOUR_WHITE,
                                      .status_bg = COLOUR_PANEL_FACE,
                                      .undo_key = KEY_ALT_U},
                                     kExitKeys);
    if (const Button* button = screen_button_for(kBar, key)) screen_mark(*button);
    switch (key) {
      case KEY_F1:
        help_view_pages(help_panel, PAGE_COMMENTS_HELP, PAGE_COMMENTS_HELP);
        ui_clear_work_area();
        draw_panel();
        continue;  // on with the text as it was
      case KEY_F7:
        // Set before printing because it is passed on as the comments flag, which must be 1 for
        // the comments to be printed; the answers go out only if questionnaire_done is 1 as well.
        comments_printed = 1;
        ui_progress_box(print_panel, "Your comments are being printed ...");
        ui_print_result_box(print_panel, print_questionnaire(questionnaire_done, comments_printed, QuestionnaireAnswers,
                                                             answer_texts, lines, kLineCount));
        break;
      default:  // Esc and F10 both lead to the main menu
        break;
    }
    // Reached after F7, Esc and F10 but not after F1, whose continue goes back to the editor.
    // Nothing is redrawn after printing because the screen ends here.
    ScreenState = ScreenId::MainMenu;
    return;
  }
}
