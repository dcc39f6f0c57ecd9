// The image tool's PNG reader and its way into an image file: the first byte of an
// input chooses the options of `shelfdex-disc image IN.PNG OUT.QRV` (compression,
// dither, background, position), the rest is the PNG. A picture that converts must
// come back from the image file, through `shelfdex-disc image OUT.QRV BACK.PNG`, as the
// screen colours it was mapped to. The chunks' checksums are put right before the file
// is written, so that a changed byte reaches the decoder instead of failing its check.
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "image/image_convert.h"
#include "image/png_io.h"
#include "image/quantise.h"
#include "reader_fuzz.h"

namespace {

using namespace imagetool;

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

ToImageOptions options_of(uint8_t choice) {
  static const int PLACES[4][2] = {{0, 0}, {5, 3}, {600, 470}, {639, 479}};
  ToImageOptions o;
  o.compression = choice & 1;
  o.dither = choice & 2;
  o.background = (choice >> 2) & 15;
  o.x = PLACES[choice >> 6][0];
  o.y = PLACES[choice >> 6][1];
  return o;
}

void check_round_trip(const std::string& in, const ToImageOptions& o) {
  const std::string image = fuzzing::path_of("OUT.QRV"), back = fuzzing::path_of("BACK.PNG");
  RgbPicture picture;
  std::string error, warning;
  if (!read_png(in, 640 - o.x, 480 - o.y, "the screen", picture, error)) finding("converted, yet unreadable: " + error);
  std::vector<uint8_t> expected = quantise(picture, o.dither);
  if (!image_to_png(image, back, false, error, warning)) finding("the image made does not load: " + error);
  if (!warning.empty()) finding("the image made lies off the screen: " + warning);
  RgbPicture shown;
  if (!read_png(back, 640, 480, "the screen", shown, error)) finding("the PNG written back is unreadable: " + error);
  if (shown.width != picture.width || shown.height != picture.height) finding("the image came back at another size");
  const auto colours = screen_colours();
  for (size_t i = 0; i < expected.size(); ++i)
    if (std::memcmp(&shown.rgb[3 * i], colours[expected[i]].data(), 3) != 0)
      finding("pixel " + std::to_string(i) + " came back in another colour");
}

// Each whole chunk after the signature gets the CRC of its type and data.
std::string with_right_checksums(const uint8_t* data, size_t size) {
  std::string png(reinterpret_cast<const char*>(data), size);
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(png[at]) << 24 | static_cast<uint8_t>(png[at + 1]) << 16 |
                                 static_cast<uint8_t>(png[at + 2]) << 8 | static_cast<uint8_t>(png[at + 3]));
  };
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = u32(at);
    if (length > png.size() - at - 12) break;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    for (int k = 0; k < 4; ++k) png[at + 8 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
    at += 12 + length;
  }
  return png;
}

std::string png_bytes(int width, int height, png_uint_32 format, const std::vector<uint8_t>& pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) std::abort();
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) std::abort();
  out.resize(size);
  return out;
}

std::vector<uint8_t> ramp(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 29 + i / 7);
  return v;
}

std::vector<std::string> seeds() {
  return {
      std::string(1, '\x00') + png_bytes(7, 3, PNG_FORMAT_RGB, ramp(7 * 3 * 3)),
      std::string(1, '\x47') + png_bytes(5, 4, PNG_FORMAT_RGBA, ramp(5 * 4 * 4)),
      std::string(1, '\x81') + png_bytes(17, 2, PNG_FORMAT_GRAY, ramp(17 * 2)),
      std::string(1, '\xC3') + png_bytes(1, 1, PNG_FORMAT_GA, ramp(2)),
      std::string(1, '\x02') + png_bytes(3, 3, PNG_FORMAT_LINEAR_RGB, ramp(3 * 3 * 3 * 2)),
  };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::machine();
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const ToImageOptions o = options_of(data[0]);
  fuzzing::write_file("IN.PNG", with_right_checksums(data + 1, size - 1));
  const std::string in = fuzzing::path_of("IN.PNG");
  bool ended = !fuzzing::run([&] {
    std::string error;
    if (png_to_image(in, fuzzing::path_of("OUT.QRV"), o, error))
      check_round_trip(in, o);
    else if (error.empty())
      finding("png_to_image failed without saying why");
  });
  if (ended) finding("the image tool ended the process");
  return 0;
}
