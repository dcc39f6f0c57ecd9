// The page viewers: the help and information documents paged in a dialog, and one long
// text (a synopsis) wrapped and paged the same way.
#pragma once

#include <cstdint>

#include "text/help_text.h"
#include "ui_types/toolkit_types.h"

// Pages with Page Up and Page Down through the run of consecutive ids that begins with
// first (first, first + 1, ... as "%04d" up to the first one missing), starting at start,
// on a dialog panel; returns on Esc, leaving the panel for the caller to repaint.
void help_view_pages(const Panel& panel, PageId first, PageId start);
// The same over one long text, wrapped to the panel. Returns 0.
int16_t help_view_text(const Panel& panel, const char* text, int16_t length);
