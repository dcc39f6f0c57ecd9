// COPY_PAGE: a plain copy between work areas, or one of eight transitions that reveal
// an off-screen page on the screen piece by piece.
#include <algorithm>
#include <cstring>

#include "gfx/driver_state.h"

namespace {

constexpr int W = platform::kScreenWidth;
constexpr int H = platform::kScreenHeight;

// The dissolve of transition 4: the order blocks are taken in, and where each of the
// 16 blocks of 16x20 pixels lies inside its 64x80 group.
constexpr int kBlockOrder[16] = {2, 11, 7, 9, 15, 1, 8, 13, 3, 14, 4, 12, 6, 10, 0, 5};
constexpr int kBlockX[16] = {32, 48, 48, 16, 48, 16, 0, 16, 48, 32, 0, 0, 32, 32, 0, 16};
constexpr int kBlockY[16] = {0, 40, 20, 40, 60, 0, 40, 60, 0, 60, 20, 60, 20, 40, 0, 20};

struct Copier {
  const uint8_t* from;
  uint8_t* to;
  // Copies the rectangle x, y, w x h of the source to the same place on the screen.
  void box(int x, int y, int w, int h) const {
    int x0 = std::max(x, 0), x1 = std::min(x + w, W);
    int y0 = std::max(y, 0), y1 = std::min(y + h, H);
    for (int r = y0; r < y1 && x0 < x1; ++r) std::memcpy(to + r * W + x0, from + r * W + x0, x1 - x0);
  }
  void row(int y) const { box(0, y, W, 1); }
};

void retrace() { platform::machine().display().wait_retrace(); }

// Copies w x h pixels from the source area's top-left to the target area's, row by
// row from the top (or from the bottom); pixels off either page are skipped.
void copy_between_areas(int source, int target, int w, int h, bool bottom_up) {
  const WorkArea& s = gfx_driver.areas[source];
  const WorkArea& t = gfx_driver.areas[target];
  const uint8_t* from = gfx_page_pixels(source);
  uint8_t* to = gfx_page_pixels(target);
  for (int k = 0; k < h; ++k) {
    int r = bottom_up ? h - 1 - k : k;
    int sy = s.y + r, ty = t.y + r;
    if (sy < 0 || sy >= H || ty < 0 || ty >= H) continue;
    for (int i = 0; i < w; ++i) {
      int sx = s.x + i, tx = t.x + i;
      if (sx >= 0 && sx < W && tx >= 0 && tx < W) to[ty * W + tx] = from[sy * W + sx];
    }
  }
}

void transition(int number, const Copier& c, int source) {
  switch (number) {
    case 1:
      for (int x = 0; x < W; x += 8) c.box(x, 0, 8, H);
      break;
    case 2:
      for (int x = W - 8; x >= 0; x -= 8) c.box(x, 0, 8, H);
      break;
    case 3: copy_between_areas(source, 0, gfx_driver.areas[0].width, gfx_driver.areas[0].height, true); break;
    case 4:
      for (int pass = 0; pass < 16; ++pass)
        for (int g = 0; g < 60; ++g) {
          int block = kBlockOrder[(2 * g + pass) % 16];
          c.box(64 * (g % 10) + kBlockX[block], 80 * (g / 10) + kBlockY[block], 16, 20);
        }
      break;
    case 5: {
      int x = 312, y = 234, w = 16, h = 2;
      for (;;) {
        c.box(x, y, w, h);
        if (w >= W && h >= H) break;
        x = std::max(x - 8, 0), w = std::min(w + 16, W);
        y = std::max(y - 6, 0), h = std::min(h + 12, H);
      }
      break;
    }
    case 6:
    case 7:
      for (int i = 0; i < 20; ++i) {
        retrace();
        int r = number == 6 ? i : 19 - i;
        for (int band = 0; band < H / 20; ++band) c.row(20 * band + r);
      }
      break;
    case 8:
      for (int strip = 0; strip < 8; ++strip) {
        for (int i = 0; i < H; ++i) {
          int y = strip % 2 == 0 ? i : H - 1 - i;
          c.box(80 * strip, y, 80, 1);
          if ((i + 1) % 20 == 0) retrace();
        }
      }
      break;
  }
}

}  // namespace

int16_t gfx_op_copy_page(void* a1, void* a2, void* a3) {
  int source = gfx_arg_byte(a1);
  if (!gfx_page_exists(source)) return 802;
  int target = gfx_arg_byte(a2);
  if (!gfx_page_exists(target)) return 803;
  if (source == target) return 804;
  int number = static_cast<uint16_t>(gfx_arg_word(a3)) / 100;  // the remainder has no effect
  if (number > 8) return 805;
  if (number == 0) {
    const WorkArea& s = gfx_driver.areas[source];
    const WorkArea& t = gfx_driver.areas[target];
    copy_between_areas(source, target, std::min(s.width, t.width), std::min(s.height, t.height), false);
    return 0;
  }
  if (source == 0) return 802;
  if (target != 0) return 803;
  const WorkArea& s = gfx_driver.areas[source];
  const WorkArea& t = gfx_driver.areas[target];
  if (s.width != t.width || s.height != t.height) return 806;
  if (t.x % 8 != 0 || t.y % 8 != 0) return 807;
  transition(number, Copier{gfx_page_pixels(source), gfx_page_pixels(0)}, source);
  return 0;
}
