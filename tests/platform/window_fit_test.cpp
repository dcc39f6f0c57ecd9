// Where the picture goes in the window and how large a window the desktop has room for.
#include <gtest/gtest.h>

#include "platform/sdl/window_fit.h"

namespace {

using platform::FrameBorders;
using platform::PixelRect;

TEST(WindowFit, ThePictureIsAtItsLargestWholeFactorCentred) {
  struct Case {
    int width, height;
    PixelRect picture;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},      {1280, 960, {0, 0, 1280, 960}},
      {1279, 960, {319, 240, 640, 480}},                                      // one pixel short of twice
      {1280, 1024, {0, 32, 1280, 960}},                                       // full screen on a 1280x1024 desktop
      {1000, 700, {180, 110, 640, 480}}, {3000, 1000, {860, 20, 1280, 960}},  // the height decides
      {600, 400, {0, 0, 640, 480}},  // smaller than the picture: cut, not moved
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::centred_picture(c.width, c.height), c.picture) << c.width << "x" << c.height;
}

TEST(WindowFit, TheDefaultWindowFitsTheUsableDesktopFrameIncluded) {
  const FrameBorders none{}, openbox{20, 1, 5, 1};
  struct Case {
    PixelRect usable;
    FrameBorders frame;
    int scale;
  } cases[] = {
      {{0, 0, 1280, 1024}, none, 2},    {{0, 0, 1280, 1024}, openbox, 1},  // two pixels too wide for twice
      {{0, 0, 1920, 1050}, openbox, 2},                                    // a panel takes 30 rows
      {{0, 0, 1920, 984}, openbox, 1},                                     // one row short with the title bar
      {{0, 0, 2000, 1500}, openbox, 3}, {{0, 0, 800, 600}, none, 1},
      {{0, 0, 600, 400}, openbox, 1},  // never below 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::default_window_scale(c.usable, c.frame), c.scale)
        << c.usable.width << "x" << c.usable.height << " frame top " << c.frame.top;
}

TEST(WindowFit, TheWindowIsPlacedWithItsFrameCentredOrAtTheTopLeft) {
  const FrameBorders frame{20, 1, 5, 1};
  // A frame of 642x505 in 1280x994 from row 30: 319 to the left and right, 244 above.
  EXPECT_EQ(platform::placed_window({0, 30, 1280, 994}, frame, 640, 480), (PixelRect{320, 30 + 244 + 20, 640, 480}));
  EXPECT_EQ(platform::placed_window({0, 0, 1280, 1024}, {}, 1280, 960), (PixelRect{0, 32, 1280, 960}));
  // Larger than the desktop: the title bar stays on it.
  EXPECT_EQ(platform::placed_window({0, 0, 1280, 1024}, frame, 1920, 1440), (PixelRect{1, 20, 1920, 1440}));
}

}  // namespace
