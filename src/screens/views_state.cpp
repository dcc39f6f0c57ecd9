/*
 * Storage for the state and buttons the views screens share; the answers start at 0, which reads
 * as each question's first choice.
 */
#include "screens/views_state.h"

#include "ui/key_bar.h"

int16_t QuestionnaireAnswers[QUESTION_COUNT] = {};
uint8_t questionnaire_done = 0;
uint8_t comments_printed = 0;
// Question 2 with answer 1 gives index 2 x 2 + 1 = 5, Diskette.
const char* const answer_texts[2 * QUESTION_COUNT] = {"Yes", "No", "Yes", "No", "CD-ROM", "Diskette", "Yes", "No"};

Button views_back_button = {key_grid_rect(0, 0), "Esc  Go Back", BUTTON_CENTRED, KEY_ESC};
Button views_help_button = {key_grid_rect(0, 1), "F1  Help", BUTTON_CENTRED, KEY_F1};
Button views_main_menu_button = {key_grid_rect(2, 1), "F10  Main Menu", BUTTON_CENTRED, KEY_F10};
Button views_print_button = {key_grid_rect(1, 1), "F7  Print", BUTTON_CENTRED, KEY_F7};
