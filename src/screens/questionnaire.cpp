// The questionnaire (ScreenId::Questionnaire): four questions, each answered with F5 or
// F8. The answered ones stay on the panel, dimmed, with their answers. A first answer to
// the last question goes on to the comments; the second offers to print the answers.
#include <cstring>

#include "base/app_globals.h"
#include "print/print.h"
#include "screens/screen_frame.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "screens/views_state.h"
#include "text/page_ids.h"
#include "ui_types/colours.h"
#include "ui/key_bar.h"
#include "viewers/page_viewer.h"

namespace {

const Panel kPanel = {{114, 85, 591, 393}, "", 0};
constexpr int16_t kTextDy = 20;
constexpr int16_t kQuestionIndent = 20;
constexpr int16_t kAnswerRightInset = 16;
constexpr int16_t kQuestionDy[QUESTION_COUNT] = {80, 128, 158, 224};
const PageId kQuestionPages[QUESTION_COUNT] = {PAGE_QUESTION_1, PAGE_QUESTION_2, PAGE_QUESTION_3, PAGE_QUESTION_4};
// Answered questions are drawn in the panel's light bevel colour, dimmed against its face.
constexpr int16_t kDimmed = COLOUR_PANEL_LIGHT;
constexpr int kFormatQuestion = 2;  // answered CD-ROM or diskette; the others yes or no

enum QuestionState : uint8_t { NOT_SHOWN, ASKED, ANSWERED };

Button yes_button = {key_grid_rect(1, 0), "F5  Yes", BUTTON_CENTRED, KEY_F5};
Button no_button = {key_grid_rect(1, 1), "F8  No", BUTTON_CENTRED, KEY_F8};
Button cd_rom_button = {key_grid_rect(1, 0), "F5  CD-ROM", BUTTON_CENTRED, KEY_F5};
Button diskette_button = {key_grid_rect(1, 1), "F8  3.5\" Diskette", BUTTON_CENTRED, KEY_F8};

Button* yes_no_items[] = {&views_back_button, &views_help_button, &yes_button, &no_button, &views_main_menu_button};
Button* format_items[] = {&views_back_button, &views_help_button, &cd_rom_button, &diskette_button,
                          &views_main_menu_button};
Button* print_items[] = {&views_back_button, &views_help_button, &views_print_button, &views_main_menu_button};
const KeyBar kYesNoBar = {yes_no_items, 5, -1};
const KeyBar kFormatBar = {format_items, 5, -1};
const KeyBar kPrintBar = {print_items, 4, -1};

QuestionState question_state[QUESTION_COUNT];

void draw_panel_text(PageId page) {
  ui_draw_panel(kPanel);
  const Rect& r = kPanel.rect;
  help_draw_page_text(page, FontSlots[FONT_HELVB_22], r.x1, static_cast<int16_t>(r.y1 + kTextDy), 10,
                      static_cast<int16_t>(r.x2 - r.x1 + 1), 2, COLOUR_WHITE, -1, 0, HELP_CENTRED);
}

void draw_questions() {
  const Rect& r = kPanel.rect;
  FontHandle font = FontSlots[FONT_DIALOG_16];
  for (int q = 0; q < QUESTION_COUNT; ++q) {
    if (question_state[q] == NOT_SHOWN) continue;
    auto y = static_cast<int16_t>(r.y1 + kQuestionDy[q]);
    int16_t colour = question_state[q] == ASKED ? COLOUR_WHITE : kDimmed;
    help_draw_page_text(kQuestionPages[q], font, r.x1, y, kQuestionIndent, static_cast<int16_t>(r.x2 - r.x1 + 1), 0,
                        colour, -1, 0, HELP_LEFT);
    if (question_state[q] != ANSWERED) continue;
    const char* answer = answer_texts[2 * q + QuestionnaireAnswers[q]];
    help_draw_marked_line(answer, static_cast<int16_t>(std::strlen(answer)), colour, -1,
                          static_cast<int16_t>(r.x2 - kAnswerRightInset), y, 0, HELP_RIGHT, 0, font, 0);
  }
}

// The panel with its text, the questions so far and the bar, as after a help page.
void redraw(PageId panel_page, const KeyBar& bar) {
  ui_clear_work_area();
  draw_panel_text(panel_page);
  draw_questions();
  ui_draw_key_bar(bar);
}

// The next key that has a button on the bar, its button marked. No flush: type-ahead
// reaches the questions.
KeyCode next_button_key(const KeyBar& bar) {
  for (;;) {
    KeyCode key = ui_get_key();
    if (const Button* button = screen_button_for(bar, key)) {
      screen_mark(*button);
      return key;
    }
  }
}

enum Outcome { LEFT_SCREEN, SHOWED_HELP, OTHER_KEY };

// Esc, F10 and F1, taken alike while asking and on the print offer.
Outcome leave_or_help(KeyCode key, PageId panel_page, const KeyBar& bar) {
  switch (key) {
    case KEY_ESC: ScreenState = ScreenId::ViewsMenu; return LEFT_SCREEN;
    case KEY_F10: ScreenState = ScreenId::MainMenu; return LEFT_SCREEN;
    case KEY_F1:
      help_view_pages(help_panel, PAGE_QUESTIONNAIRE_HELP, PAGE_QUESTIONNAIRE_HELP);
      redraw(panel_page, bar);
      return SHOWED_HELP;
    default: return OTHER_KEY;
  }
}

// Asks question q; false when the user left the questionnaire (ScreenState is set).
bool ask(int q) {
  const KeyBar& bar = q == kFormatQuestion ? kFormatBar : kYesNoBar;
  question_state[q] = ASKED;
  ui_draw_key_bar(bar);
  draw_questions();
  KeyCode key;
  do {
    key = next_button_key(bar);
    if (leave_or_help(key, PAGE_QUESTIONNAIRE_ASKING, bar) == LEFT_SCREEN) return false;
  } while (key != KEY_F5 && key != KEY_F8);
  QuestionnaireAnswers[q] = key == KEY_F5 ? 0 : 1;
  question_state[q] = ANSWERED;
  draw_questions();
  screen_unmark(*bar.items[2]);
  screen_unmark(*bar.items[3]);
  return true;
}

// The answers are complete and the user wants no comments: F7 prints the answers.
void offer_print() {
  ui_clear_lower_area();
  ui_draw_key_bar(kPrintBar);
  draw_panel_text(PAGE_QUESTIONNAIRE_PRINT);
  draw_questions();
  KeyCode key;
  do {
    key = next_button_key(kPrintBar);
    if (leave_or_help(key, PAGE_QUESTIONNAIRE_PRINT, kPrintBar) == LEFT_SCREEN) return;
  } while (key != KEY_F7);
  ui_progress_box(print_panel, "The questionnaire is being printed ...");
  ui_print_result_box(print_panel, print_questionnaire(questionnaire_done, comments_printed, QuestionnaireAnswers,
                                                       answer_texts, nullptr, 0));
  ScreenState = ScreenId::MainMenu;
}

}  // namespace

void screen_questionnaire() {
  screen_set_page(PAGE_QUESTIONNAIRE);
  for (QuestionState& state : question_state) state = NOT_SHOWN;
  ui_draw_screen_furniture();
  help_draw_heading(PAGE_QUESTIONNAIRE);
  draw_panel_text(PAGE_QUESTIONNAIRE_ASKING);

  for (int q = 0; q < QUESTION_COUNT; ++q)
    if (!ask(q)) return;
  questionnaire_done = 1;

  if (QuestionnaireAnswers[QUESTION_COUNT - 1] == 0) {  // comments wanted
    ScreenState = ScreenId::Comments;
    return;
  }
  offer_print();
}
