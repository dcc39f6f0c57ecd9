// Request dispatch, the driver's state, and the wrappers.
#include "gfx/driver.h"

#include "gfx/driver_state.h"

GraphicsDriver gfx_driver;

namespace {

int16_t scratch_status;

// Lets callers pass null while the code behind can store and test a status without checking the
// pointer.
int16_t* status_or_scratch(int16_t* status) { return status ? status : &scratch_status; }

void call(int16_t opcode, void* a1, void* a2, void* a3, void* a4, int16_t* status) {
  gfx_driver_call(&opcode, a1, a2, a3, a4, status);
}

// Expects the range and ready checks of gfx_driver_call to have been made, and hands each
// operation just the arguments it takes.
int16_t dispatch(int16_t op, void* a1, void* a2, void* a3, void* a4) {
  switch (op) {
    case SET_MODE: return gfx_op_set_mode(a1, a2);
    case SET_AREA: return gfx_op_set_area(a1, a2);
    case GET_AREA: return gfx_op_get_area(a1, a2);
    case SET_PALETTE: return gfx_op_set_palette(a1);
    case GET_PALETTE: return gfx_op_get_palette(a1);
    case LOAD_IMAGE: return gfx_op_load_image(a1, a2, a3, a4);
    case SAVE_IMAGE: return gfx_op_save_image(a1, a2, a3, a4);
    case COPY_PAGE: return gfx_op_copy_page(a1, a2, a3);
    case PICK_RECT: return gfx_op_pick_rect(a1);
    case FILL_AREA: return gfx_op_fill_area(a1);
    case PICK_POINT: return gfx_op_pick_point(a1);
    case DRAW_LINE: return gfx_op_draw_line(a1, a2);
    case SET_POINT: return gfx_op_set_point(a1);
    case RECOLOUR: return gfx_op_recolour(a1, a2, a3);
    default: return GFX_BAD_OPCODE;
  }
}

}  // namespace

// Asks the display for its present mode instead of keeping a flag, so a mode change made outside
// the driver also makes it not ready.
bool gfx_ready() { return platform::machine().display().video_mode() == gfx_driver.mode; }

bool gfx_page_exists(int page) { return page == 0 || page == 2 || (page == 1 && gfx_driver.page_count > 0); }

// Any number other than 1 or 2 yields the screen, so check with gfx_page_exists first. Pointers to
// pages 1 and 2 do not survive gfx_driver_reset, which replaces the vectors.
uint8_t* gfx_page_pixels(int page) {
  if (page == 1) return gfx_driver.page1.data();
  if (page == 2) return gfx_driver.page2.data();
  return platform::machine().display().pixels();
}

void gfx_driver_call(const int16_t* opcode, void* a1, void* a2, void* a3, void* a4, int16_t* status) {
  status = status_or_scratch(status);
  int16_t op = *opcode;
  // Comes before the ready check, so a bad opcode gets the same status in every mode.
  if (op < SET_MODE || op > RECOLOUR) {
    *status = GFX_BAD_OPCODE;
    return;
  }
  // SET_MODE is exempt because it is the request that makes the driver ready. For the others the
  // code follows from the opcode: COPY_PAGE gives 801, RECOLOUR 1401.
  if (op != SET_MODE && !gfx_ready()) {
    // SET_POINT shares its not-ready code with its range error.
    *status = op == SET_POINT ? 1201 : static_cast<int16_t>(100 * op + 1);
    return;
  }
  *status = dispatch(op, a1, a2, a3, a4);
}

void gfx_driver_reset() { gfx_driver = GraphicsDriver{}; }

void gfx_set_mode(int16_t mode, int16_t page_count, int16_t* status) {
  // Must happen here and not just in gfx_driver_call, because the status is read below to decide
  // on the palette.
  status = status_or_scratch(status);
  call(SET_MODE, &mode, &page_count, nullptr, nullptr, status);
  if (*status == 0) gfx_set_palette(&standard_palette, status);
}

void gfx_set_area(int16_t page, const Rect* rect, int16_t* status) {
  call(SET_AREA, &page, const_cast<Rect*>(rect), nullptr, nullptr, status);
}

void gfx_get_area(int16_t page, Rect* rect, int16_t* status) { call(GET_AREA, &page, rect, nullptr, nullptr, status); }

void gfx_reset_area(int16_t page, int16_t* status) {
  // Corners are inclusive, hence 639 and 479 for a 640x480 page.
  Rect whole{0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1};
  gfx_set_area(page, &whole, status);
}

void gfx_fill_area(int16_t colour, int16_t* status) { call(FILL_AREA, &colour, nullptr, nullptr, nullptr, status); }

void gfx_set_palette(const PaletteTable16* table, int16_t* status) {
  call(SET_PALETTE, const_cast<PaletteTable16*>(table), nullptr, nullptr, nullptr, status);
}

void gfx_get_palette(PaletteTable16* table, int16_t* status) {
  call(GET_PALETTE, table, nullptr, nullptr, nullptr, status);
}

void gfx_load_image(int16_t page, const char* file_name, int16_t* status) {
  int16_t placement = 0, palette_option = 0;
  call(LOAD_IMAGE, &page, &placement, &palette_option, const_cast<char*>(file_name), status);
}

void gfx_copy_page(int16_t from_page, int16_t to_page, int16_t* status) {
  // COPY_PAGE divides this word by 100, so 1 becomes 0, the plain copy.
  int16_t plain = 1;
  call(COPY_PAGE, &from_page, &to_page, &plain, nullptr, status);
}

void gfx_show_page(int16_t* status) {
  // 100 / 100 selects transition 1. Unlike the plain copy, it fails with 806 if the two work areas
  // differ in size and with 807 if the screen area's x or y is not a multiple of 8.
  int16_t from = 1, to = 0, transition = 100;
  call(COPY_PAGE, &from, &to, &transition, nullptr, status);
}
