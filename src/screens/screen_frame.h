// Pieces of the skeleton every screen follows: the introductory text above the panel,
// finding the button of a key, and marking the button of the key taken.
#pragma once

#include "text/help_text.h"
#include "ui/keyboard.h"
#include "ui_types/toolkit_types.h"

// The page body under the heading, centred across the screen right of the top-left
// image, from y 85.
void screen_draw_page_body(PageId page);

// The button of the bar that stands for the key; null when none does.
const Button* screen_button_for(const KeyBar& bar, KeyCode key);

// The white focus mark on a button, and its removal (the key buttons' face colour).
void screen_mark(const Button& button);
void screen_unmark(const Button& button);
