/*
 * Checks that the driver saves a work area as an image file and draws it back, and that the row
 * codes in such files survive odd counts and short data. The ImageTest cases go through the driver
 * on a headless display: they paint pixels or build a file by hand, save or load, then compare the
 * display, the work area, the palette, the status or the file's bytes. The plain TEST cases call
 * the row coders directly on byte vectors, with no mode set. Clearing the screen and loading at an
 * image's own position both move page 0's work area, so the order of clear, set_area and load
 * matters throughout.
 */
#include "gfx/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "support/temp_dir.h"
#include "test_picture.h"

namespace {

// Each test gets its own temporary directory next to the fresh machine, so image files from one
// test cannot be picked up by another.
class ImageTest : public GfxTest {
 protected:
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  // The driver takes its arguments by address, so the by-value parameters double as storage for
  // the length of the call. The const_cast is there because call takes plain void pointers.
  int16_t save(int16_t page, int16_t compression, int16_t background, const std::string& path) {
    return call(SAVE_IMAGE, &page, &compression, &background, const_cast<char*>(path.c_str()));
  }
  // placement 0 draws at the page's work area and 1 at the position in the file's header. option 0
  // leaves the file's palette unused, 1 programs it, and 2 keeps it for the next save.
  int16_t load(int16_t page, int16_t placement, int16_t option, const std::string& path) {
    return call(LOAD_IMAGE, &page, &placement, &option, const_cast<char*>(path.c_str()));
  }

  // Writes straight to the display and not through the driver, so the work area neither clips nor
  // moves. The caller must keep the picture on the screen.
  void put(const testpicture::Picture& p, int x0, int y0) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) pixel(x0 + x, y0 + y) = p.at(x, y);
  }
  // Does the screen show the picture's top-left w x h at (x0, y0)?
  ::testing::AssertionResult shows(const testpicture::Picture& p, int x0, int y0, int w, int h) {
    // Looks only inside the w x h rectangle. Stray pixels outside it go unnoticed here, so callers
    // check the surroundings themselves.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (pixel(x0 + x, y0 + y) != p.at(x, y))
          return ::testing::AssertionFailure() << "picture pixel " << x << "," << y << " differs";
    return ::testing::AssertionSuccess();
  }
  // Leaves page 0's work area at the full screen. A test that needs a smaller area must set it
  // after this call, or the load or save that follows uses all 640x480 pixels.
  void clear(uint8_t colour) {
    ASSERT_EQ(set_area(0, {0, 0, 639, 479}), 0);
    int16_t status;
    gfx_fill_area(colour, &status);
  }

  // The temporary file's name is the builtin's without its final colon, so "rose:" is rendered by
  // way of rose.png. The picture comes back with no pixels when it cannot be rendered, and callers
  // must test for that before they use it.
  testpicture::Picture picture(const std::string& builtin, int w, int h) {
    auto p = testpicture::render_indexed(builtin, w, h, dir_ / (builtin.substr(0, builtin.size() - 1) + ".png"));
    return p;
  }

  testsupport::TempDir dir_;
};

// An image file made by hand: a header and the given row codes.
std::string image_bytes(int width, int height, int x, int y, int compression, const std::vector<uint8_t>& codes,
                        uint8_t background = 0, uint16_t mode = 0x12) {
  // Zeroing the whole header first gives the bytes that are not set below a known value.
  ImageFile h{};
  std::memcpy(h.signature, IMAGE_SIGNATURE, 20);
  std::memcpy(h.version, IMAGE_VERSION, 2);
  h.mode = mode;
  h.width = static_cast<uint16_t>(width);
  h.height = static_cast<uint16_t>(height);
  h.x = static_cast<int16_t>(x);
  h.y = static_cast<int16_t>(y);
  h.palette = standard_palette;
  h.compression = static_cast<uint8_t>(compression);
  // The background colour is stored as one byte per plane, 0xFF where the colour has that plane's
  // bit. Colour 13 is binary 1101, which gives FF 00 FF FF.
  for (int k = 0; k < 4; ++k) h.background[k] = (background >> k) & 1 ? 0xFF : 0;
  std::string s(reinterpret_cast<const char*>(&h), sizeof h);
  // The codes go in unchecked, so a test can hand over too few rows or half a code and get a file
  // that breaks off there.
  s.append(codes.begin(), codes.end());
  return s;
}

// The encoder appends to its output, which is why a fresh vector is used here and why other tests
// can gather several rows in one vector.
std::vector<uint8_t> encode_nibbles(const std::vector<uint8_t>& row) {
  std::vector<uint8_t> out;
  image_encode_row_nibbles(row.data(), static_cast<int>(row.size()), out);
  return out;
}

// The row starts as 0xEE, which is no 4-bit colour, so pixels the decoder never reached stand out
// in the result. whole receives the decoder's verdict on whether the codes filled the row.
std::vector<uint8_t> decode_nibbles(const std::vector<uint8_t>& codes, int width, bool* whole = nullptr) {
  std::vector<uint8_t> row(width, 0xEE);
  MemoryByteSource src(codes.data(), codes.size());
  bool ok = image_decode_row_nibbles(src, row.data(), width);
  if (whole) *whole = ok;
  return row;
}

// The left edges 0, 3, 13 and 501 put the pictures at bit 0, 3 or 5 of a display byte, so both
// whole-byte and shifted drawing are covered.
TEST_F(ImageTest, RealPicturesRoundTripInBothCompressionsAndPlacements) {
  struct Case {
    const char* builtin;
    int w, h, x, y, compression;
  } cases[] = {
      {"logo:", 640, 480, 0, 0, 0}, {"logo:", 640, 480, 0, 0, 1},       {"rose:", 70, 46, 3, 17, 0},
      {"rose:", 70, 46, 3, 17, 1},  {"granite:", 128, 128, 13, 200, 1}, {"granite:", 101, 60, 501, 419, 0},
  };
  graphics();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.builtin) + " compression " + std::to_string(c.compression));
    testpicture::Picture p = picture(c.builtin, c.w, c.h);
    if (p.pixels.empty()) GTEST_SKIP() << "ImageMagick cannot render the test pictures here";
    // The screen gets the same colour that is later passed to save as the background.
    clear(6);
    put(p, c.x, c.y);
    ASSERT_EQ(set_area(0, {int16_t(c.x), int16_t(c.y), int16_t(c.x + c.w - 1), int16_t(c.y + c.h - 1)}), 0);
    ASSERT_EQ(save(0, c.compression, 6, file("p.qrv")), 0);

    // Its own position: the same pixels, the work area the image's rectangle.
    clear(9);
    // A small area somewhere else shows that the load itself sets the area. For the rose at 3, 17
    // it must become 3, 17, 72, 62.
    ASSERT_EQ(set_area(0, {0, 0, 9, 9}), 0);
    ASSERT_EQ(load(0, 1, 0, file("p.qrv")), 0);
    EXPECT_TRUE(shows(p, c.x, c.y, c.w, c.h));
    EXPECT_EQ(get_area(0), (Rect{int16_t(c.x), int16_t(c.y), int16_t(c.x + c.w - 1), int16_t(c.y + c.h - 1)}));
    // The column to the left shares a display byte with the picture's edge when x is not a
    // multiple of 8, so a write of whole bytes would spoil it.
    if (c.x > 0) {
      EXPECT_EQ(pixel(c.x - 1, c.y), 9);
    }

    // At a work area whose left column sits elsewhere in its byte: clipped to the area.
    clear(9);
    // All the pictures are taller than 33 rows, so each is cut at the bottom. Only the 640-wide
    // logo is also cut at the right, to 300 columns, which then cover x 5 to 304.
    const int ax = 5, ay = 2, aw = std::min(c.w, 300), ah = std::min(c.h, 33);
    ASSERT_EQ(set_area(0, {ax, ay, int16_t(ax + aw - 1), int16_t(ay + ah - 1)}), 0);
    ASSERT_EQ(load(0, 0, 0, file("p.qrv")), 0);
    EXPECT_TRUE(shows(p, ax, ay, aw, ah));
    for (int x = 0; x < ax; ++x) EXPECT_EQ(pixel(x, ay), 9);
    EXPECT_EQ(pixel(ax + aw, ay), 9);
    EXPECT_EQ(pixel(ax, ay + ah), 9);
  }
}

// Sends a picture from the screen to page 1 and back by way of two files. Each page has its own
// work area, so setting page 1's leaves page 0's alone.
TEST_F(ImageTest, OffScreenPagesTakeImagesWhenReserved) {
  graphics(2);
  testpicture::Picture p = picture("rose:", 70, 46);
  if (p.pixels.empty()) GTEST_SKIP() << "ImageMagick cannot render the test pictures here";
  put(p, 0, 0);
  ASSERT_EQ(set_area(0, {0, 0, 69, 45}), 0);
  ASSERT_EQ(save(0, 1, 0, file("r.qrv")), 0);
  ASSERT_EQ(set_area(1, {8, 8, 100, 100}), 0);
  ASSERT_EQ(load(1, 0, 0, file("r.qrv")), 0);
  // Wipes the screen so that the final match can only come from the copy on page 1.
  clear(0);
  ASSERT_EQ(save(1, 0, 0, file("r1.qrv")), 0);  // page 1's area holds the picture at 8, 8
  ASSERT_EQ(load(0, 1, 0, file("r1.qrv")), 0);
  EXPECT_TRUE(shows(p, 8, 8, 70, 46));
}

TEST_F(ImageTest, FullScreenImageIntoTheCornerReadsOnlyTheRowsItDraws) {
  graphics();
  // 640x480 in the header but only 100 rows of codes: enough for a 112x100 area.
  std::vector<uint8_t> codes;
  std::vector<uint8_t> row(640);
  for (int r = 0; r < 100; ++r) {
    // The bands are seven pixels wide and shift by one colour per row, so a row or column drawn in
    // the wrong place gives a different colour.
    for (int x = 0; x < 640; ++x) row[x] = static_cast<uint8_t>((x / 7 + r) % 16);
    image_encode_row_nibbles(row.data(), 640, codes);
  }
  dir_.write("big.qrv", image_bytes(640, 480, 0, 0, 0, codes));
  clear(15);
  ASSERT_EQ(set_area(0, {0, 0, 111, 99}), 0);
  EXPECT_EQ(load(0, 0, 0, file("big.qrv")), 0);
  // 111 / 7 is 15, and 15 + 99 = 114, which leaves colour 2. This is the last pixel of the area,
  // and its row is the last one in the file.
  EXPECT_EQ(pixel(111, 99), (111 / 7 + 99) % 16);
  EXPECT_EQ(pixel(112, 0), 15);
  EXPECT_EQ(pixel(0, 100), 15);
  // One row more is past the end of the file.
  ASSERT_EQ(set_area(0, {0, 0, 111, 100}), 0);
  // The area now has 101 rows and the file has codes for 100, so the load runs out of data and
  // reports 609.
  EXPECT_EQ(load(0, 0, 0, file("big.qrv")), 609);
}

TEST_F(ImageTest, OwnPositionPartlyOffTheScreenDrawsWhatIsOnIt) {
  graphics();
  // 6 x 4 pixels, pixel (i, r) of colour (i + 6 * r) % 15 (never the 15 around it).
  std::vector<uint8_t> pixels(24);
  // The modulo keeps 15 out of the picture, so counting pixels of colour 15 later tells exactly
  // how many were drawn over.
  for (int i = 0; i < 24; ++i) pixels[i] = static_cast<uint8_t>(i % 15);
  struct Case {
    // At -3, -2 a 3 x 2 corner is visible, at 637, 477 a 3 x 3 corner, and at -9, 0 nothing at
    // all. The last must still succeed.
    int x, y, compression;
  } cases[] = {{-3, -2, 0}, {-3, -2, 1}, {637, 477, 0}, {637, 477, 1}, {-9, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " compression " << c.compression);
    // Planar rows are encoded for the x they will be drawn at, even a negative one, because their
    // bytes line up with display bytes. Nibble rows do not depend on x.
    std::vector<uint8_t> codes;
    for (int r = 0; r < 4; ++r) {
      if (c.compression == 0)
        image_encode_row_nibbles(&pixels[6 * r], 6, codes);
      else
        image_encode_row_planar(&pixels[6 * r], c.x, 6, 0, codes);
    }
    dir_.write("edge.qrv", image_bytes(6, 4, c.x, c.y, c.compression, codes));
    clear(15);
    ASSERT_EQ(load(0, 1, 0, file("edge.qrv")), 0);
    int shown = 0;
    for (int r = 0; r < 4; ++r)
      for (int i = 0; i < 6; ++i) {
        int px = c.x + i, py = c.y + r;
        if (px < 0 || px >= 640 || py < 0 || py >= 480) continue;
        EXPECT_EQ(pixel(px, py), pixels[6 * r + i]) << i << "," << r;
        ++shown;
      }
    // Catches pixels that land elsewhere, such as a clipped part wrapping round to the other side
    // of the screen.
    EXPECT_EQ(std::count(screen(), screen() + 640 * 480, 15), 640 * 480 - shown);
  }
}

// Each failing case spoils one thing and keeps the rest valid, so the status can be tied to that
// one cause.
TEST_F(ImageTest, StatusCodes) {
  graphics();
  std::vector<uint8_t> one_row = {0x40, 0x15};  // a run of 1 pixel of colour 5
  dir_.write("ok.qrv", image_bytes(1, 1, 0, 0, 0, one_row));
  dir_.write("mode10.qrv", image_bytes(1, 1, 0, 0, 0, one_row, 0, 0x10));
  std::string bad = image_bytes(1, 1, 0, 0, 0, one_row);
  // Byte 5 lies within the 20-byte signature, and the rest of the file stays valid.
  bad[5] = 'X';
  dir_.write("sig.qrv", bad);
  // 100 bytes hold the full signature but not the 256-byte header, so this is a cut file (609) and
  // not a foreign one (607).
  dir_.write("short.qrv", image_bytes(1, 1, 0, 0, 0, one_row).substr(0, 100));
  dir_.write("tiny.qrv", "CONV");
  // A run code takes two bytes. With just the first one present, the row cannot be decoded.
  dir_.write("cut.qrv", image_bytes(1, 1, 0, 0, 0, {0x40}));
  dir_.write("comp2.qrv", image_bytes(1, 1, 0, 0, 2, one_row));
  std::filesystem::create_directory(dir_ / "folder.qrv");  // opens here, but every read fails

  struct Case {
    const char* what;
    int16_t page, placement, option;
    std::string name;
    int16_t status;
  } loads[] = {
      {"fine", 0, 0, 0, "ok.qrv", 0},
      {"page 1 not reserved", 1, 0, 0, "ok.qrv", 602},
      {"page 2 above the count", 2, 0, 0, "ok.qrv", 602},
      {"page above 2", 3, 0, 0, "ok.qrv", 602},
      {"placement", 0, 2, 0, "ok.qrv", 603},
      {"palette option", 0, 0, 3, "ok.qrv", 604},
      {"missing", 0, 0, 0, "none.qrv", 605},
      {"signature", 0, 0, 0, "sig.qrv", 607},
      {"shorter than a signature", 0, 0, 0, "tiny.qrv", 607},
      {"unknown compression", 0, 0, 0, "comp2.qrv", 607},
      {"header cut short", 0, 0, 0, "short.qrv", 609},
      {"code cut short", 0, 0, 0, "cut.qrv", 609},
      {"read error", 0, 0, 0, "folder.qrv", 609},
      {"other mode", 0, 0, 0, "mode10.qrv", 699},
  };
  for (const Case& c : loads) {
    clear(0);
    EXPECT_EQ(load(c.page, c.placement, c.option, file(c.name)), c.status) << c.what;
    // A refused load must leave the screen as it was, while the good file puts its one pixel of
    // colour 5 there.
    EXPECT_EQ(pixel(0, 0), c.status == 0 ? 5 : 0) << c.what;
  }

  struct SaveCase {
    const char* what;
    int16_t page, compression, background;
    std::string path;
    int16_t status;
  } saves[] = {
      {"fine", 0, 1, 15, file("s.qrv"), 0},          {"page 1 not reserved", 1, 0, 0, file("s.qrv"), 702},
      {"page above 2", 3, 0, 0, file("s.qrv"), 702}, {"cannot create", 0, 0, 0, file("no/such/dir.qrv"), 703},
      {"compression", 0, 2, 0, file("s.qrv"), 706},  {"background", 0, 0, 16, file("s.qrv"), 707},
  };
  for (const SaveCase& c : saves) EXPECT_EQ(save(c.page, c.compression, c.background, c.path), c.status) << c.what;
  // Writes to this Linux device fail as if the disk were full, which reaches the write error after
  // the file has opened. Systems without it skip the check.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(save(0, 0, 0, "/dev/full"), 705);
  }
}

TEST_F(ImageTest, PaletteOptions) {
  graphics();
  ImageFile h{};
  std::string bytes = image_bytes(1, 1, 0, 0, 0, {0x40, 0x15});
  PaletteTable16 grey{};
  for (auto& e : grey.colours) e = {1, 1, 1};
  // Overwrites just the palette inside the finished header, so the image differs from a normal one
  // in nothing else.
  std::memcpy(&bytes[offsetof(ImageFile, palette)], &grey, sizeof grey);
  dir_.write("grey.qrv", bytes);
  // Shows which palette the driver would save now: it saves the work area and reads the palette
  // back from the new file's header.
  auto header_palette_of_save = [&] {
    EXPECT_EQ(save(0, 0, 0, file("out.qrv")), 0);
    std::string out = testsupport::read_file(dir_ / "out.qrv");
    std::memcpy(&h, out.data(), sizeof h);
    return h.palette;
  };
  PaletteTable16 now{};
  int16_t status;

  EXPECT_EQ(load(0, 0, 0, file("grey.qrv")), 0);
  gfx_get_palette(&now, &status);
  EXPECT_EQ(std::memcmp(&now, &standard_palette, sizeof now), 0);
  // Register 1 holds 1 under the standard palette and 56 once the grey one is programmed, so it
  // shows whether the hardware was touched and not just the driver's table.
  EXPECT_EQ(machine_->display().palette_register(1), 1);
  PaletteTable16 saved = header_palette_of_save();
  EXPECT_EQ(std::memcmp(&saved, &standard_palette, sizeof saved), 0);

  EXPECT_EQ(load(0, 0, 1, file("grey.qrv")), 0);
  gfx_get_palette(&now, &status);
  EXPECT_EQ(std::memcmp(&now, &grey, sizeof now), 0);
  EXPECT_EQ(machine_->display().palette_register(1), 56);

  // Option 2 keeps the image's palette for the next save, whatever is programmed since.
  EXPECT_EQ(load(0, 0, 2, file("grey.qrv")), 0);
  // The grey palette is still programmed from the load before, so a save would contain it in any
  // case. Going back to the standard one proves that the saved palette is the one kept by option
  // 2.
  gfx_set_palette(&standard_palette, &status);
  saved = header_palette_of_save();
  EXPECT_EQ(std::memcmp(&saved, &grey, sizeof saved), 0);
}

// A small picture loaded again (as every screen loads its corner picture) draws what the
// first load drew, sets the palette again, and follows a moved area or changed bytes.
TEST_F(ImageTest, LoadingTheSamePictureAgainDrawsItAgain) {
  graphics();
  std::vector<uint8_t> row{1, 2, 3, 4};
  std::string bytes = image_bytes(4, 1, 0, 0, 0, encode_nibbles(row));
  PaletteTable16 grey{};
  for (auto& e : grey.colours) e = {1, 1, 1};
  std::memcpy(&bytes[offsetof(ImageFile, palette)], &grey, sizeof grey);
  dir_.write("small.qrv", bytes);
  int16_t status;
  auto row_at = [&](int x, int y) {
    return std::vector<uint8_t>{pixel(x, y), pixel(x + 1, y), pixel(x + 2, y), pixel(x + 3, y)};
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Clearing the screen and resetting the palette before each round means the second load has to
    // do both jobs again to pass.
    clear(15);
    gfx_set_palette(&standard_palette, &status);
    ASSERT_EQ(set_area(0, {10, 20, 19, 29}), 0);
    EXPECT_EQ(load(0, 0, 1, file("small.qrv")), 0);
    EXPECT_EQ(row_at(10, 20), row);
    EXPECT_EQ(machine_->display().palette_register(1), 56);
    // The picture has no pixel of colour 15, so exactly four pixels may have changed.
    EXPECT_EQ(std::count(screen(), screen() + 640 * 480, 15), 640 * 480 - 4);
  }
  clear(15);
  ASSERT_EQ(set_area(0, {30, 40, 39, 49}), 0);
  EXPECT_EQ(load(0, 0, 1, file("small.qrv")), 0);
  EXPECT_EQ(row_at(30, 40), row);
  EXPECT_EQ(pixel(10, 20), 15);
  const std::vector<uint8_t> other{5, 6, 7, 8};
  // Both rows encode to a literal of four pixels in four bytes, so the new file has the same name
  // and length as the old one. Just its contents show that it changed.
  dir_.write("small.qrv", image_bytes(4, 1, 0, 0, 0, encode_nibbles(other)));
  EXPECT_EQ(load(0, 0, 1, file("small.qrv")), 0);
  EXPECT_EQ(row_at(30, 40), other);
}

TEST_F(ImageTest, AnImageWithoutPixelsStillBringsItsPalette) {
  PaletteTable16 grey{};
  for (auto& e : grey.colours) e = {1, 1, 1};
  struct Case {
    int width, height;
  } cases[] = {{0, 0}, {0, 3}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    graphics();
    // There are no row codes, even for the image 0 wide and 3 high. A load that tried to read its
    // rows would hit the end of the file and fail.
    std::string bytes = image_bytes(c.width, c.height, 30, 40, 0, {});
    std::memcpy(&bytes[offsetof(ImageFile, palette)], &grey, sizeof grey);
    dir_.write("empty.qrv", bytes);
    clear(5);
    ASSERT_EQ(set_area(0, {1, 2, 3, 4}), 0);
    EXPECT_EQ(load(0, 1, 1, file("empty.qrv")), 0);
    PaletteTable16 now{};
    int16_t status;
    gfx_get_palette(&now, &status);
    EXPECT_EQ(std::memcmp(&now, &grey, sizeof now), 0);
    EXPECT_EQ(machine_->display().palette_register(1), 56);
    // No work area of no size: the area stays as it was, and nothing is drawn.
    EXPECT_EQ(get_area(0), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(std::count(screen(), screen() + 640 * 480, 5), 640 * 480);
    // Puts the standard palette back so that the next case cannot pass on grey left over from this
    // one.
    gfx_set_palette(&standard_palette, &status);
  }
}

TEST_F(ImageTest, HeaderOfASavedImage) {
  graphics();
  clear(3);
  // Both corners belong to the area: 3 to 12 is 10 columns and 4 to 5 is 2 rows, the width and
  // height expected in the header.
  ASSERT_EQ(set_area(0, {3, 4, 12, 5}), 0);
  ASSERT_EQ(save(0, 1, 3, file("h.qrv")), 0);
  std::string out = testsupport::read_file(dir_ / "h.qrv");
  // The 256-byte header plus one byte per row. A row that is wholly in the background colour
  // shrinks to a single 0 in planar codes.
  ASSERT_EQ(out.size(), 258u);  // two background rows, one code each
  EXPECT_EQ(out.substr(0, 22), "CONVERTED BY Q.R.V. 10");
  ImageFile h;
  std::memcpy(&h, out.data(), sizeof h);
  EXPECT_EQ(h.mode, 0x12);
  EXPECT_EQ(h.width, 10);
  EXPECT_EQ(h.height, 2);
  EXPECT_EQ(h.x, 3);
  EXPECT_EQ(h.y, 4);
  EXPECT_EQ(h.compression, 1);
  // Colour 3 has bits 0 and 1 set, so the first two planes are 0xFF and the other two 0.
  EXPECT_EQ(std::vector<uint8_t>(h.background, h.background + 4), (std::vector<uint8_t>{0xFF, 0xFF, 0, 0}));
  // The 123 bytes from 133 up to the end of the header must be written as zeros.
  EXPECT_EQ(std::string(out.data() + 133, 123), std::string(123, '\0'));
  EXPECT_EQ(out[256], 0);
  EXPECT_EQ(out[257], 0);
}

TEST_F(ImageTest, BackgroundRowOfPlanarCodesDecodesToTheBackgroundColour) {
  graphics();
  // Row 0 all background (colour 13), row 1 a literal: planes of 8 pixels at x = 8.
  std::vector<uint8_t> codes = {0, 4, 0xF0, 0x0F, 0x00, 0xFF};
  dir_.write("bg.qrv", image_bytes(8, 2, 8, 0, 1, codes, 13));
  clear(0);
  ASSERT_EQ(load(0, 1, 0, file("bg.qrv")), 0);
  for (int x = 8; x < 16; ++x) {
    EXPECT_EQ(pixel(x, 0), 13);
    EXPECT_EQ(pixel(x, 1), x < 12 ? 1 + 8 : 2 + 8);
  }
  EXPECT_EQ(pixel(7, 0), 0);
  EXPECT_EQ(pixel(16, 0), 0);
}

// The top two bits of the first byte pick the kind: 0x40 a run, 0x80 a pair run, neither a
// literal. In 0x4045 the count is 4 and the colour 5. A literal's first pixel sits in the low half
// of its second byte, and the rest follow two to a byte, padded with 0: 1, 2, 3, 4 becomes 00 41
// 23 40.
TEST(NibbleCodes, EncoderWritesTheDesignedCodes) {
  struct Case {
    std::vector<uint8_t> row, codes;
  } cases[] = {
      {{7}, {0x00, 0x17}},                                                        // literal of 1
      {{1, 2}, {0x81, 0x12}},                                                     // pair run of 1
      {{5, 5, 5, 5}, {0x40, 0x45}},                                               // run
      {{1, 2, 3}, {0x00, 0x31, 0x23}},                                            // three left: literal
      {{1, 2, 1, 2, 1, 2}, {0x83, 0x12}},                                         // pair run of 3
      {{1, 2, 3, 4, 9, 9, 9, 9, 9, 9, 9}, {0x00, 0x41, 0x23, 0x40, 0x40, 0x79}},  // literal stops before a run
  };
  for (const Case& c : cases) EXPECT_EQ(encode_nibbles(c.row), c.codes);
}

// A pair run has its count in the low seven bits of its first byte, so one code holds at most 127
// pairs. 300 pairs need three codes, and the last is 0x80 + 46 = 0xAE.
TEST(NibbleCodes, LongPairRunsSplitAtOneHundredAndTwentySevenAndReadBack) {
  std::vector<uint8_t> row(2 * 300);
  for (size_t i = 0; i < row.size(); ++i) row[i] = i % 2 ? 4 : 11;
  std::vector<uint8_t> codes = encode_nibbles(row);
  EXPECT_EQ(codes, (std::vector<uint8_t>{0xFF, 0xB4, 0xFF, 0xB4, 0xAE, 0xB4}));  // 127 + 127 + 46
  EXPECT_EQ(decode_nibbles(codes, 600), row);
  // Below 64 repetitions bit 14 is clear, as in every file the format's readers take.
  std::vector<uint8_t> alternating(126);
  for (int i = 0; i < 126; ++i) alternating[i] = i % 2 ? 2 : 1;
  // 0xBF is a pair run of 63, which makes 126 pixels.
  EXPECT_EQ(decode_nibbles({0xBF, 0x12}, 126), alternating);
}

// A count of 0 draws nothing but still uses up its two bytes. A code longer than the row is cut at
// the row's end and counts as success, while running out of data does not and leaves the remaining
// pixels untouched.
TEST(NibbleCodes, CountsOfZeroAndCodesPastTheRowAreBounded) {
  struct Case {
    const char* what;
    std::vector<uint8_t> codes;
    int width;
    std::vector<uint8_t> row;
    bool whole;
  } cases[] = {
      {"runs of 0", {0x40, 0x05, 0x80, 0x12, 0x00, 0x03, 0x40, 0x35}, 3, {5, 5, 5}, true},
      {"run past the row", {0x40, 0xA3}, 4, {3, 3, 3, 3}, true},
      {"pair run past the row", {0x85, 0x12}, 3, {1, 2, 1}, true},
      {"literal past the row", {0x00, 0x51, 0x23, 0x45}, 2, {1, 2}, true},
      {"literal past the data", {0x00, 0x51, 0x23}, 5, {1, 2, 3, 0xEE, 0xEE}, false},
      {"no codes", {}, 2, {0xEE, 0xEE}, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so the check fails if the decoder's result
    // never arrives.
    bool whole = !c.whole;
    EXPECT_EQ(decode_nibbles(c.codes, c.width, &whole), c.row) << c.what;
    EXPECT_EQ(whole, c.whole) << c.what;
  }
  // A code cut at the row's end still takes all its bytes: the next row starts after it.
  std::vector<uint8_t> two_rows = {0x00, 0x51, 0x23, 0x45, 0x40, 0x27};
  MemoryByteSource src(two_rows.data(), two_rows.size());
  std::vector<uint8_t> row(2);
  ASSERT_TRUE(image_decode_row_nibbles(src, row.data(), 2));
  ASSERT_TRUE(image_decode_row_nibbles(src, row.data(), 2));
  EXPECT_EQ(row, (std::vector<uint8_t>{7, 7}));
}

TEST(PlanarCodes, RunsAcrossPlanesAndPastTheRowAreBounded) {
  const uint8_t bg[4] = {0, 0, 0, 0};
  // x = 4, width 8: two bytes per plane. One run of 8 bytes 0xFF covers all planes;
  // a run of 20 is cut at the row's 8 bytes and the next row starts after its 2 bytes.
  std::vector<uint8_t> codes = {128 + 20, 0xFF, 2, 0x0F, 0xF0, 128 + 6, 0x00};
  MemoryByteSource src(codes.data(), codes.size());
  std::vector<uint8_t> row(8, 0xEE);
  ASSERT_TRUE(image_decode_row_planar(src, bg, 4, 8, row.data()));
  EXPECT_EQ(row, std::vector<uint8_t>(8, 15));
  ASSERT_TRUE(image_decode_row_planar(src, bg, 4, 8, row.data()));
  EXPECT_EQ(row, (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 1, 1}));
  // The two rows have used up all seven bytes, so a third row must report failure.
  EXPECT_FALSE(image_decode_row_planar(src, bg, 4, 8, row.data()));
}

}  // namespace
