// Where the 640x480 picture goes in a window or on a screen: always a whole multiple of
// its size, centred, the rest black; and how large a window the desktop has room for.
#pragma once

namespace platform {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The window frame a window manager draws around the picture's window.
struct FrameBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The largest whole factor by which 640x480 fits into width x height; at least 1.
int whole_factor_fitting(int width, int height);

// The picture at the largest whole factor, centred in an area of width x height (which
// may be smaller than the picture at factor 1: it is then cut at the right and bottom
// edges, never moved off the top left).
PixelRect centred_picture(int width, int height);

// The scale of the default window: the largest whole factor whose window, frame
// included, fits the desktop's usable area; at least 1.
int default_window_scale(const PixelRect& usable, const FrameBorders& frame);

// Where a window's inside of width x height goes: its frame centred in the usable area,
// or, when it is larger, with the frame's top left at the area's top left, so that the
// title bar can be reached.
PixelRect placed_window(const PixelRect& usable, const FrameBorders& frame, int width, int height);

}  // namespace platform
