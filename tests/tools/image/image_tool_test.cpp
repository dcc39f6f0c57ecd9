/*
 * Converts pictures to image files and back, through the library calls and through the image
 * subcommand, and compares pixels, header fields, exit codes and messages. The fixture gives each
 * test a temporary directory, and run keeps the error output of the latest command for the checks
 * that follow it. Expected pixels come from the same quantiser the converter is tested against, so
 * the round trip checks that storage loses nothing beyond the reduction to screen colours. Tests
 * that need a rendered picture are skipped where ImageMagick cannot make one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands.h"
#include "gfx/driver.h"
#include "gfx/image.h"
#include "gfx/test_picture.h"
#include "image/image_convert.h"
#include "image/png_io.h"
#include "image/quantise.h"
#include "platform/snapshot.h"
#include "support/temp_dir.h"

namespace {

using imagetool::image_to_png;
using imagetool::png_to_image;
using imagetool::ToImageOptions;

class ImageToolTest : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs the subcommand; returns the exit code, stderr in err_.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "image");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // The capture has to be closed by the matching call right after the command. Each run replaces
    // err_, so it must be read before the next one.
    testing::internal::CaptureStderr();
    int rc = disc_image(static_cast<int>(argv.size()), argv.data());
    err_ = testing::internal::GetCapturedStderr();
    return rc;
  }

  platform::RgbImage read_rgb(const std::string& name) {
    platform::RgbImage img;
    EXPECT_TRUE(platform::read_png_rgb(path(name), img));
    return img;
  }

  testsupport::TempDir dir_;
  std::string err_;
};

// The input's pixels as the nearest screen colours, as RGB.
std::vector<uint8_t> nearest_rgb(const platform::RgbImage& in) {
  // The second argument of the quantiser turns dithering off. It returns one colour index per
  // pixel, and each index is then expanded to three bytes, giving the same layout as the PNG
  // reader's.
  imagetool::RgbPicture p{in.width, in.height, in.rgb};
  auto colours = imagetool::screen_colours();
  std::vector<uint8_t> out;
  for (uint8_t c : imagetool::quantise(p, false)) out.insert(out.end(), colours[c].begin(), colours[c].end());
  return out;
}

TEST_F(ImageToolTest, RealPicturesRoundTripThroughImageFiles) {
  struct Case {
    const char* builtin;
    int w, h, x, y, compression;
  } cases[] = {{"logo:", 640, 480, 0, 0, 0},
               {"logo:", 640, 480, 0, 0, 1},
               {"rose:", 70, 46, 3, 101, 1},
               {"granite:", 112, 100, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.builtin) + " compression " + std::to_string(c.compression));
    if (!testpicture::render_png(c.builtin, c.w, c.h, dir_ / "in.png"))
      GTEST_SKIP() << "ImageMagick cannot render the test pictures here";
    ToImageOptions options;
    options.compression = c.compression;
    options.x = c.x;
    options.y = c.y;
    std::string error, warning;
    ASSERT_TRUE(png_to_image(path("in.png"), path("a.qrv"), options, error)) << error;
    ASSERT_TRUE(image_to_png(path("a.qrv"), path("out.png"), false, error, warning)) << error;
    EXPECT_EQ(warning, "");

    platform::RgbImage in = read_rgb("in.png"), out = read_rgb("out.png");
    ASSERT_EQ(out.width, c.w);
    ASSERT_EQ(out.height, c.h);
    EXPECT_TRUE(out.rgb == nearest_rgb(in));

    // The header keeps the position; the PNG made from the image makes the same image.
    ImageFile head;
    std::string a = testsupport::read_file(dir_ / "a.qrv");
    // The header is copied out of the byte string into a real struct, which avoids reading it
    // through a pointer that may not be aligned.
    std::memcpy(&head, a.data(), sizeof head);
    EXPECT_EQ(head.x, c.x);
    EXPECT_EQ(head.y, c.y);
    EXPECT_EQ(head.compression, c.compression);
    ASSERT_TRUE(png_to_image(path("out.png"), path("b.qrv"), options, error)) << error;
    // The files can match byte for byte because out.png contains only screen colours, each of
    // which is its own nearest colour, and the same options give the same position and
    // compression.
    EXPECT_TRUE(a == testsupport::read_file(dir_ / "b.qrv"));
  }
}

TEST_F(ImageToolTest, DitherMixesColoursWhereNearestTakesOne) {
  // A flat colour half-way between screen colours 14 and 15.
  auto colours = imagetool::screen_colours();
  imagetool::RgbPicture flat{64, 64, {}};
  for (int i = 0; i < 64 * 64; ++i)
    for (int k = 0; k < 3; ++k) flat.rgb.push_back(static_cast<uint8_t>((colours[14][k] + colours[15][k]) / 2));
  auto nearest = imagetool::quantise(flat, false);
  auto dithered = imagetool::quantise(flat, true);
  EXPECT_EQ(std::count(nearest.begin(), nearest.end(), nearest[0]), 64 * 64);
  // Of 4096 pixels, each of the two colours must take more than 1024. An even mix would give about
  // 2048 each.
  EXPECT_GT(std::count(dithered.begin(), dithered.end(), 14), 64 * 64 / 4);
  EXPECT_GT(std::count(dithered.begin(), dithered.end(), 15), 64 * 64 / 4);
  // On average the dithered area shows the flat colour much better.
  auto mean_error = [&](const std::vector<uint8_t>& idx) {
    double sum[3] = {};
    for (uint8_t c : idx)
      for (int k = 0; k < 3; ++k) sum[k] += colours[c][k];
    double e = 0;
    for (int k = 0; k < 3; ++k) e += std::abs(sum[k] / idx.size() - flat.rgb[k]);
    return e;
  };
  EXPECT_LT(mean_error(dithered) * 4, mean_error(nearest));
}

TEST_F(ImageToolTest, CommandLineConvertsBothWays) {
  if (!testpicture::render_png("rose:", 70, 46, dir_ / "rose.png"))
    GTEST_SKIP() << "ImageMagick cannot render the test pictures here";
  EXPECT_EQ(run({path("rose.png"), path("R.QRV"), "--compression", "0", "--at", "8,16", "--dither"}), 0) << err_;
  EXPECT_EQ(run({path("R.QRV"), path("r.png")}), 0) << err_;
  platform::RgbImage out = read_rgb("r.png");
  EXPECT_EQ(out.width, 70);
  EXPECT_EQ(out.height, 46);

  // The header's own palette (the standard one): levels 0..3 shown as multiples of 85.
  EXPECT_EQ(run({path("R.QRV"), path("f.png"), "--file-palette"}), 0) << err_;
  platform::RgbImage f = read_rgb("f.png");
  // A fatal check stops at the first wrong byte; otherwise a bad palette could print up to 70 * 46
  // * 3 = 9660 failures.
  for (size_t i = 0; i < f.rgb.size(); ++i) ASSERT_EQ(f.rgb[i] % 85, 0) << i;
}

TEST_F(ImageToolTest, ClearErrorsForBadInput) {
  if (!testpicture::render_png("rose:", 70, 46, dir_ / "rose.png"))
    GTEST_SKIP() << "ImageMagick cannot render the test pictures here";
  ASSERT_EQ(run({path("rose.png"), path("ok.qrv")}), 0) << err_;
  std::string ok = testsupport::read_file(dir_ / "ok.qrv");
  dir_.write("cut.qrv", ok.substr(0, ok.size() / 2));
  std::string other = ok;
  // Only this byte differs from the good file, so the message must name the video mode and not
  // call the image damaged.
  other[22] = 0x10;
  dir_.write("mode10.qrv", other);
  dir_.write("text.txt", "hello");

  // As in the font command, 1 is for files that cannot be used and 2 for a faulty command line.
  // The text is a fragment looked for in the error output. The picture is 70 wide, so placed at
  // 600 it would reach column 670, past the 640 of the screen.
  struct Case {
    std::vector<std::string> args;
    int rc;
    const char* says;
  } cases[] = {
      {{path("none.png"), path("x.qrv")}, 1, "cannot open"},
      {{path("text.txt"), path("x.qrv")}, 1, "neither a PNG picture nor an image file"},
      {{path("rose.png"), path("x.qrv"), "--at", "600,0"}, 1, "do not fit"},
      {{path("rose.png"), path("no/dir/x.qrv")}, 1, "cannot create"},
      {{path("cut.qrv"), path("x.png")}, 1, "damaged image"},
      {{path("mode10.qrv"), path("x.png")}, 1, "another video mode"},
      {{path("rose.png"), path("x.qrv"), "--compression", "2"}, 2, "--compression takes 0 or 1"},
      {{path("rose.png"), path("x.qrv"), "--at", "5"}, 2, "--at takes X,Y"},
      {{path("rose.png"), path("x.qrv"), "--background", "16"}, 2, "--background takes"},
      {{path("rose.png"), path("x.qrv"), "--sharpen"}, 2, "unknown option"},
      {{path("rose.png")}, 2, "an input and an output"},
      {{path("ok.qrv"), path("x.png"), "--dither"}, 2, "are for a PNG input"},
      {{path("rose.png"), path("x.qrv"), "--file-palette"}, 2, "is for an image file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.rc) << c.says;
    EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
  }
}

}  // namespace
