// The command-driven graphics driver and the wrappers the program calls it through.
#pragma once

#include <cstdint>

// Selects a video mode (0x12 graphics, 3 text with page_count -1) and, when that
// succeeded, loads the standard palette. The status receives 0 or a status code.
void gfx_set_mode(int16_t mode, int16_t page_count, int16_t* status);
