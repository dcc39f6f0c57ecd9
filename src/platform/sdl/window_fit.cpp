/*
 * Works out window and picture rectangles in whole pixels; both the picture's factor and the
 * default window's scale come from whole_factor_fitting().
 */
#include "platform/sdl/window_fit.h"

#include <algorithm>

#include "platform/machine.h"

namespace platform {

int whole_factor_fitting(int width, int height) {
  // Division drops what does not fit: 1920x1010 gives min(3, 2) = 2. An area under 640x480 gives
  // 0, raised to 1.
  return std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
}

PixelRect centred_picture(int width, int height) {
  const int f = whole_factor_fitting(width, height);
  const int w = kScreenWidth * f, h = kScreenHeight * f;
  return {std::max(0, (width - w) / 2), std::max(0, (height - h) / 2), w, h};
}

int default_window_scale(const PixelRect& usable, const FrameBorders& frame) {
  return whole_factor_fitting(usable.width - frame.left - frame.right, usable.height - frame.top - frame.bottom);
}

PixelRect placed_window(const PixelRect& usable, const FrameBorders& frame, int width, int height) {
  const int outer_w = width + frame.left + frame.right, outer_h = height + frame.top + frame.bottom;
  const int x = usable.x + std::max(0, (usable.width - outer_w) / 2);
  const int y = usable.y + std::max(0, (usable.height - outer_h) / 2);
  // Centring was done for the outer frame; adding the left and top borders gives the inside's
  // corner.
  return {x + frame.left, y + frame.top, width, height};
}

}  // namespace platform
