// RECOLOUR and DRAW_LINE.
#include <algorithm>
#include <cstdlib>

#include "gfx/driver_state.h"

namespace {

// One pixel per step along the longer axis a (a1 <= a2); the other axis b moves one
// step whenever the accumulator reaches the longer span, so the line has
// a2 - a1 + 1 pixels and ends on (a2, b2).
template <class Plot>
void walk(int a1, int b1, int a2, int b2, Plot plot) {
  const int da = a2 - a1, db = std::abs(b2 - b1), step = b2 >= b1 ? 1 : -1;
  int acc = 0, b = b1;
  plot(a1, b);
  for (int a = a1 + 1; a <= a2; ++a) {
    acc += db + 1;
    if (acc >= da + 1) b += step, acc -= da + 1;
    plot(a, b);
  }
}

}  // namespace

int16_t gfx_op_recolour(void* a1, void* a2, void* a3) {
  int page = gfx_arg_byte(a1);
  if (!gfx_page_exists(page)) return 1402;
  uint8_t old_colour = gfx_arg_byte(a2);
  // The planes take the new colour's four bits; an old colour above 15 matches nothing.
  auto new_colour = static_cast<uint8_t>(gfx_arg_byte(a3) & 15);
  const WorkArea& a = gfx_driver.areas[page];
  int x0 = std::max<int>(a.x, 0), x1 = std::min<int>(a.x + a.width, platform::kScreenWidth);
  int y0 = std::max<int>(a.y, 0), y1 = std::min<int>(a.y + a.height, platform::kScreenHeight);
  uint8_t* pixels = gfx_page_pixels(page);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint8_t& p = pixels[y * platform::kScreenWidth + x];
      if (p == old_colour) p = new_colour;
    }
  return 0;
}

int16_t gfx_op_draw_line(void* a1, void* a2) {
  uint8_t colour = gfx_arg_byte(a1);
  if (colour > 15) return 1202;
  const int16_t* w = gfx_arg_words(a2);
  int x1 = w[0], y1 = w[1], x2 = w[2], y2 = w[3];
  for (int x : {x1, x2})
    if (x < 0 || x >= gfx_driver.width) return 1203;
  for (int y : {y1, y2})
    if (y < 0 || y >= gfx_driver.height) return 1203;

  uint8_t* screen = gfx_page_pixels(0);
  auto plot = [&](int x, int y) { screen[y * platform::kScreenWidth + x] = colour; };
  if (std::abs(y2 - y1) >= std::abs(x2 - x1)) {
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    walk(y1, x1, y2, x2, [&](int y, int x) { plot(x, y); });
  } else {
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    walk(x1, y1, x2, y2, plot);
  }
  return 0;
}
