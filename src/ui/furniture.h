// Screen furniture, panels, buttons and frames, drawn straight onto page 0 with
// FILL_AREA bands. Nothing is saved under a panel: whoever removes one repaints.
#pragma once

#include <cstdint>

#include "gfx/driver.h"
#include "ui_types/toolkit_types.h"

// Fixed screen regions.
inline constexpr Rect TOP_LEFT_IMAGE_AREA = {0, 0, 111, 99};
inline constexpr Rect HEADING_STRIP = {112, 0, 573, 64};
inline constexpr Rect WORK_AREA = {112, 65, 597, 479};
inline constexpr Rect LOWER_AREA = {112, 400, 597, 479};

constexpr int16_t NO_SHADOW = -1;

void ui_fill_rect(const Rect& rect, int16_t colour);
// The top-left image, the white heading strip and a cleared work area.
void ui_draw_screen_furniture();
void ui_clear_work_area();
void ui_clear_lower_area();
void ui_draw_panel_frame(const Rect& rect, int16_t edge, int16_t light, int16_t fill, int16_t dark, int16_t shadow);
// The teal panel of a screen's content.
void ui_draw_panel(const Panel& panel);
// The violet panel of dialogs, with a black shadow.
void ui_draw_dialog_panel(const Panel& panel);
void ui_draw_button_frame(const Rect& rect, int16_t light, int16_t face, int16_t dark, int16_t shadow);
// Two-pixel rectangle just inside a button's bevel: 15 marks, the face colour removes.
void ui_draw_focus_frame(const Rect& rect, int16_t colour);
// Sunken frame of a field, interior colour 10.
void ui_draw_field_frame(const Rect& rect);
