// The keyboard tools: PICK_RECT, PICK_POINT and SET_POINT. Marks are drawn by
// inverting pixels (exclusive-or with 15), so drawing a mark twice removes it.
#include <algorithm>

#include "gfx/driver_state.h"
#include "platform/key_codes.h"

namespace {

constexpr int W = platform::kScreenWidth;
constexpr int H = platform::kScreenHeight;

constexpr uint8_t kShiftKeys = 0x03;

KeyCode read_key() { return platform::read_key_code(platform::machine().keyboard()); }

// Either of the two bits is enough for the long step. The flags are read when a movement is
// applied, after its key has been taken.
int step_size() { return platform::machine().keyboard().shift_flags() & kShiftKeys ? 8 : 1; }

struct Move {
  int dx, dy;
};

// The movement a key asks for, or none; digits count only where the tool takes them.
bool movement(KeyCode key, bool digits, Move& m) {
  // Rows count downwards, so up is dy = -1. When no key matches, m is left unset and the caller
  // must not use it.
  switch (key) {
    case KEY_UP: m = {0, -1}; return true;
    case KEY_DOWN: m = {0, 1}; return true;
    case KEY_LEFT: m = {-1, 0}; return true;
    case KEY_RIGHT: m = {1, 0}; return true;
    case KEY_HOME: m = {-1, -1}; return true;
    case KEY_PGUP: m = {1, -1}; return true;
    case KEY_END: m = {-1, 1}; return true;
    case KEY_PGDN: m = {1, 1}; return true;
    default: break;
  }
  // Digits are mapped to their arrow key and looked up again with digits off, so the recursion
  // goes one level deep.
  if (!digits) return false;
  switch (key) {
    case '8': return movement(KEY_UP, false, m);
    case '2': return movement(KEY_DOWN, false, m);
    case '4': return movement(KEY_LEFT, false, m);
    case '6': return movement(KEY_RIGHT, false, m);
    case '7': return movement(KEY_HOME, false, m);
    case '9': return movement(KEY_PGUP, false, m);
    case '1': return movement(KEY_END, false, m);
    case '3': return movement(KEY_PGDN, false, m);
    default: return false;
  }
}

// Pixels off the screen are skipped, so a mark near an edge is cut off there. Colour 3 becomes 12
// and the second call brings back 3.
void invert(int x, int y) {
  if (x >= 0 && x < W && y >= 0 && y < H) gfx_page_pixels(0)[y * W + x] ^= 15;
}

// Every pixel of the outline once, so that the corners invert like the rest.
void invert_outline(const Rect& r) {
  platform::machine().display().wait_retrace();
  for (int x = r.x1; x <= r.x2; ++x) {
    invert(x, r.y1);
    // In a rectangle one row high both edges are the same row; inverting it twice would make the
    // mark vanish. The column test below does the same for a width of one.
    if (r.y2 != r.y1) invert(x, r.y2);
  }
  // The corner rows are left out because the loop above has already inverted them.
  for (int y = r.y1 + 1; y < r.y2; ++y) {
    invert(r.x1, y);
    if (r.x2 != r.x1) invert(r.x2, y);
  }
}

// The cross of the pointer: 15 rows of the centre column and 21 columns of the centre
// row, the centre once.
void invert_pointer(int px, int py) {
  for (int dy = -7; dy <= 7; ++dy) invert(px, py + dy);
  for (int dx = -10; dx <= 10; ++dx)
    if (dx != 0) invert(px + dx, py);
}

}  // namespace

// Runs until Enter or Esc. Esc returns 1 and leaves both the work area and the caller's words as
// they were; Enter stores the rectangle in both.
int16_t gfx_op_pick_rect(void* a1) {
  const WorkArea& a = gfx_driver.areas[0];
  // A work area placed by an image may reach past the screen; the rectangle may not.
  Rect r{static_cast<int16_t>(std::clamp<int>(a.x, 0, W - 1)), static_cast<int16_t>(std::clamp<int>(a.y, 0, H - 1)),
         static_cast<int16_t>(std::clamp<int>(a.x + a.width - 1, 0, W - 1)),
         static_cast<int16_t>(std::clamp<int>(a.y + a.height - 1, 0, H - 1))};
  bool top_left = true;
  for (;;) {
    // The outline is on the page only while a key is awaited. Removing it before the key is looked
    // at means that every exit leaves the pixels restored, and that it is removed with the same
    // corners it was drawn with.
    invert_outline(r);
    KeyCode key = read_key();
    invert_outline(r);
    if (key == KEY_ESC) return 1;
    if (key == KEY_ENTER) {
      // Both corners belong to the rectangle, hence the + 1: x1 = 10 and x2 = 10 make a width of
      // 1.
      gfx_driver.areas[0] = {r.x1, r.y1, static_cast<int16_t>(r.x2 - r.x1 + 1), static_cast<int16_t>(r.y2 - r.y1 + 1)};
      int16_t* out = gfx_arg_words(a1);
      out[0] = r.x1, out[1] = r.y1, out[2] = r.x2, out[3] = r.y2;
      return 0;
    }
    if (key == KEY_SPACE) {
      top_left = !top_left;
      continue;
    }
    if (key == KEY_PAD_5) {
      r = {0, 0, W - 1, H - 1};
      continue;
    }
    Move m;
    if (!movement(key, true, m)) continue;
    int step = step_size();
    if (top_left) {
      // The moving corner stops at the other one, so x1 <= x2 and y1 <= y2 hold throughout, as
      // clamp and invert_outline need. With x1 = 5, a long step left gives -3, held at 0.
      r.x1 = static_cast<int16_t>(std::clamp(r.x1 + m.dx * step, 0, static_cast<int>(r.x2)));
      r.y1 = static_cast<int16_t>(std::clamp(r.y1 + m.dy * step, 0, static_cast<int>(r.y2)));
    } else {
      r.x2 = static_cast<int16_t>(std::clamp(r.x2 + m.dx * step, static_cast<int>(r.x1), W - 1));
      r.y2 = static_cast<int16_t>(std::clamp(r.y2 + m.dy * step, static_cast<int>(r.y1), H - 1));
    }
  }
}

int16_t gfx_op_pick_point(void* a1) {
  // Keys typed before the tool started are dropped, so they can neither move the pointer nor
  // confirm it.
  auto& keyboard = platform::machine().keyboard();
  while (keyboard.key_waiting()) keyboard.read_byte();
  // The position moves in local copies; Esc therefore leaves the stored pointer where it was.
  int x = gfx_driver.pointer_x, y = gfx_driver.pointer_y;
  for (;;) {
    invert_pointer(x, y);
    KeyCode key = read_key();
    invert_pointer(x, y);
    if (key == KEY_ENTER) {
      gfx_driver.pointer_x = static_cast<int16_t>(x);
      gfx_driver.pointer_y = static_cast<int16_t>(y);
      int16_t* out = gfx_arg_words(a1);
      out[0] = gfx_driver.pointer_x, out[1] = gfx_driver.pointer_y;
      return 0;
    }
    if (key == KEY_ESC) return 1;
    Move m;
    // Digits are not movements here, unlike in gfx_op_pick_rect.
    if (!movement(key, false, m)) continue;
    int step = step_size();
    x = std::clamp(x + m.dx * step, 0, W - 1);
    y = std::clamp(y + m.dy * step, 0, H - 1);
  }
}

int16_t gfx_op_set_point(void* a1) {
  const int16_t* w = gfx_arg_words(a1);
  // As unsigned values negative coordinates become large (-1 is 65535), so the upper limits alone
  // refuse them too.
  auto x = static_cast<uint16_t>(w[0]), y = static_cast<uint16_t>(w[1]);
  if (x > 639 || y > 349) return 1201;
  gfx_driver.pointer_x = static_cast<int16_t>(x);
  gfx_driver.pointer_y = static_cast<int16_t>(y);
  return 0;
}
