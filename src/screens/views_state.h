// What the views menu, the questionnaire and the comments screen share: the answers
// given, what was done in the current visit of the views menu, and their common keys.
#pragma once

#include <cstdint>

#include "ui_types/toolkit_types.h"

constexpr int QUESTION_COUNT = 4;

// Per question 0 for the first choice (F5), 1 for the second (F8). Written as the
// questions are answered and kept until answered again.
extern int16_t QuestionnaireAnswers[QUESTION_COUNT];
// 1 once all four questions were answered, and once the comments went to the printer,
// in the current visit of the views menu (which sets both to 0 on entry). The printout
// holds the answers only while questionnaire_done is 1.
extern uint8_t questionnaire_done;
extern uint8_t comments_printed;
// The answers as shown and printed, indexed by 2 x question + answer.
extern const char* const answer_texts[2 * QUESTION_COUNT];

// The buttons all three screens show.
extern Button views_back_button;       // Esc
extern Button views_help_button;       // F1
extern Button views_main_menu_button;  // F10
extern Button views_print_button;      // F7, on the questionnaire's print offer and the comments
