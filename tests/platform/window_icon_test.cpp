// The window's icon from a picture: shrunk into a square, colours averaged.
#include <gtest/gtest.h>

#include "platform/sdl/window_icon.h"

namespace {

// A picture of 4x2 blocks of 2x2 pixels: colour (block number) in each block.
platform::IndexedPicture blocks() {
  platform::IndexedPicture p;
  p.width = 8;
  p.height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) p.indexes.push_back(static_cast<uint8_t>((y / 2) * 4 + x / 2));
  for (int c = 0; c < 16; ++c) p.colours[c] = {static_cast<uint8_t>(c * 10), static_cast<uint8_t>(200 - c), 7};
  return p;
}

std::array<uint8_t, 4> pixel(const platform::RgbaImage& icon, int x, int y) {
  const uint8_t* p = &icon.rgba[(static_cast<size_t>(y) * icon.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(WindowIcon, APictureWiderThanHighIsCentredInTheSquareItsMarginsClear) {
  platform::RgbaImage icon = platform::icon_from_picture(blocks(), 4);
  ASSERT_EQ(icon.width, 4);
  ASSERT_EQ(icon.height, 4);
  // 8x4 into 4x4: 4x2 in rows 1 and 2, each icon pixel one block.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool inside = y == 1 || y == 2;
      const int c = (y - 1) * 4 + x;
      std::array<uint8_t, 4> want = inside ? std::array<uint8_t, 4>{uint8_t(c * 10), uint8_t(200 - c), 7, 255}
                                           : std::array<uint8_t, 4>{0, 0, 0, 0};
      EXPECT_EQ(pixel(icon, x, y), want) << x << "," << y;
    }
}

TEST(WindowIcon, EachIconPixelIsTheRoundedAverageOfThePixelsItCovers) {
  platform::IndexedPicture p;
  p.width = p.height = 2;
  p.indexes = {0, 1, 1, 1};
  p.colours[0] = {0, 0, 0};
  p.colours[1] = {255, 2, 1};
  platform::RgbaImage icon = platform::icon_from_picture(p, 1);
  ASSERT_EQ(icon.rgba.size(), 4u);
  // (0 + 3 * 255) / 4 = 191.25, (3 * 2) / 4 = 1.5, 3 / 4 = 0.75.
  EXPECT_EQ(pixel(icon, 0, 0), (std::array<uint8_t, 4>{191, 2, 1, 255}));
  EXPECT_TRUE(platform::icon_from_picture(platform::IndexedPicture{}, 64).rgba.empty());
}

}  // namespace
