// The image file: a 256-byte header, then the rows top to bottom, each coded either as
// nibble codes (compression 0) or as planar byte codes (compression 1). LOAD_IMAGE and
// SAVE_IMAGE of the driver read and write it; the codec below is theirs, shared with
// the image tool and the fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/palette.h"

#pragma pack(push, 1)
struct ImageFile {
  char signature[20];  // IMAGE_SIGNATURE, not terminated
  char version[2];     // "10"
  uint16_t mode;       // video mode the image was made in; the low byte is compared
  uint16_t width;      // pixels
  uint16_t height;     // rows
  int16_t x;           // the image's left column on the screen it came from
  int16_t y;           // its top row
  PaletteTable16 palette;
  uint8_t compression;    // 0 nibble codes, 1 planar byte codes
  uint8_t background[4];  // plane k: 0xFF when bit k of the background colour is set
  uint8_t zero[123];
};
#pragma pack(pop)
static_assert(sizeof(ImageFile) == 256);

constexpr char IMAGE_SIGNATURE[] = "CONVERTED BY Q.R.V. ";
static_assert(sizeof(IMAGE_SIGNATURE) == 21);
constexpr char IMAGE_VERSION[] = "10";

// Where the bytes of an image come from: a file read in blocks, or memory.
class ImageByteSource {
 public:
  virtual ~ImageByteSource() = default;
  // The next byte; false at the end of the data or on a read error.
  virtual bool next(uint8_t& byte) = 0;
  // Up to n bytes into out; returns how many were read.
  size_t read(uint8_t* out, size_t n);
};

class MemoryByteSource : public ImageByteSource {
 public:
  MemoryByteSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool next(uint8_t& byte) override;

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Decodes one row of compression 0 into width colour indexes. A code that would run
// past the row is cut at the row's end. False when the data end before the row does.
// With keep >= 0 only the first keep pixels are stored (the rest is read and dropped).
bool image_decode_row_nibbles(ImageByteSource& src, uint8_t* row, int width, int keep = -1);

// Decodes one row of compression 1 into width colour indexes, the image's left column
// at x (the header's x, which fixes where the planes' bytes begin). Bytes of a code
// past the row's four plane rows are dropped. False when the data end first. With
// keep >= 0 only the first keep pixels are stored.
bool image_decode_row_planar(ImageByteSource& src, const uint8_t background[4], int x, int width, uint8_t* row,
                             int keep = -1);

// Appends the codes of one row of width colour indexes.
void image_encode_row_nibbles(const uint8_t* row, int width, std::vector<uint8_t>& out);
// Appends the codes of one row whose left column is at x; background is a colour 0..15.
void image_encode_row_planar(const uint8_t* row, int x, int width, uint8_t background, std::vector<uint8_t>& out);

// Draws an image from the source onto a page as LOAD_IMAGE does once its arguments and
// the file are open: header checks, placement, palette option, rows. Returns the
// status (0, 607, 609 or 699). The driver must be in its mode and the page exist.
int16_t image_draw(ImageByteSource& src, int page, int placement, int palette_option);
