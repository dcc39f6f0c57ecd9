// The palette indexes the toolkit gives a role, shown in the screen colour table that the
// logo screen fades in. Indexes 3, 6, 7 and 9 have none.
#pragma once

#include <cstdint>

// Black: text shadows, grid lines, dialog panel edge and shadow, text in fields.
inline constexpr int16_t COLOUR_BLACK = 0;
inline constexpr int16_t COLOUR_SHADOW = COLOUR_BLACK;
inline constexpr int16_t COLOUR_FIELD_TEXT = COLOUR_BLACK;
// Edge of the main (teal) panels.
inline constexpr int16_t COLOUR_PANEL_EDGE = 1;
// Dark bevel, face and light bevel of dialog panels and dialog buttons.
inline constexpr int16_t COLOUR_DIALOG_DARK = 2;
inline constexpr int16_t COLOUR_DIALOG_FACE = 5;
inline constexpr int16_t COLOUR_DIALOG_LIGHT = 8;
// Background of the field being edited.
inline constexpr int16_t COLOUR_EDITING_FIELD = 4;
// Interior of fields and of the comment editor.
inline constexpr int16_t COLOUR_FIELD_INTERIOR = 10;
// Teal panels and key buttons: dark bevel (also the top and left of sunken frames), face
// (drawing the focus mark in it removes the mark), light bevel (also the bottom and right
// of sunken frames) and drop shadow.
inline constexpr int16_t COLOUR_PANEL_DARK = 11;
inline constexpr int16_t COLOUR_PANEL_FACE = 12;
inline constexpr int16_t COLOUR_PANEL_LIGHT = 13;
inline constexpr int16_t COLOUR_PANEL_SHADOW = 14;
// White: the screen background and work area, titles and labels, the focus mark.
inline constexpr int16_t COLOUR_WHITE = 15;
inline constexpr int16_t COLOUR_WORK_AREA = COLOUR_WHITE;
inline constexpr int16_t COLOUR_FOCUS_MARK = COLOUR_WHITE;
