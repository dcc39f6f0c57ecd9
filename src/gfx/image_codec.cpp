// Row codes of the image file, both compressions, in both directions.
//
// Pair runs of compression 0 carry their count in bits 8 to 14 of the code word (7
// bits, up to 127), the width the writer uses. A reader taking bits 8 to 13 only
// would misread every pair run of 64 or more repetitions the writer makes; files
// whose pair runs stay below 64 have bit 14 clear and read the same either way.
#include <algorithm>

#include "gfx/image.h"

namespace {

constexpr int kPairCountMask = 0x7F;
constexpr int kMaxPairRun = 127;
constexpr int kMaxCount = 0x3FF;   // runs and literals of compression 0
// Keeps both kinds within a byte: a run is coded as 128 + n, at most 255, and a literal as n
// itself.
constexpr int kMaxByteCode = 127;  // runs and literals of compression 1

// Rounds towards minus infinity, where plain division rounds towards zero. Column -1 lies in byte
// -1 and column -9 in byte -2, so an image may start left of the screen.
int floor_div8(int v) { return v >= 0 ? v / 8 : -((-v + 7) / 8); }

// The row being filled: pixels are counted up to the row's width, and stored only as
// far as the first keep of them.
struct RowSink {
  // filled never passes width, and keep must not exceed it, so the row buffer needs room for keep
  // pixels, not width.
  uint8_t* row;
  int width;
  int keep;
  int filled = 0;
  void put(uint8_t c) {
    if (filled < keep) row[filled] = c;
    if (filled < width) ++filled;
  }
  void put_many(uint8_t c, int n) {
    // With width 10, keep 4, filled 2 and n = 20, k is 8: two pixels are stored and filled becomes
    // 10.
    int k = std::min(n, width - filled);
    if (filled < keep) std::fill_n(row + filled, std::min(k, keep - filled), c);
    filled += k;
  }
};

int kept(int keep, int width) { return keep < 0 ? width : std::min(keep, width); }

void put_word(std::vector<uint8_t>& out, unsigned w) {
  out.push_back(static_cast<uint8_t>(w >> 8));
  out.push_back(static_cast<uint8_t>(w));
}

void put_literal(const uint8_t* p, int n, std::vector<uint8_t>& out) {
  // The count sits above the first pixel's four bits, and the other pixels follow two to a byte.
  // Pixels 1 2 3 4 become 00 41 23 40 in hexadecimal; an even count leaves the last low nibble
  // zero. Colours must be 0 to 15.
  put_word(out, (static_cast<unsigned>(n) << 4) | p[0]);
  for (int i = 1; i < n; i += 2) {
    uint8_t low = i + 1 < n ? p[i + 1] : 0;
    out.push_back(static_cast<uint8_t>(p[i] << 4 | low));
  }
}

// Whole repetitions of the pair at p[0], p[1] from p on, within n pixels.
int pair_repeats(const uint8_t* p, int n) {
  // Needs at least two pixels. In 1 2 1 2 1 it finds two repetitions and leaves the odd pixel to
  // the next code.
  int k = 1;
  while (2 * k + 1 < n && p[2 * k] == p[0] && p[2 * k + 1] == p[1]) ++k;
  return k;
}

// Reads six pixels, and the pair test below reads eight; the caller checks that enough remain.
bool six_equal(const uint8_t* p) {
  return std::all_of(p + 1, p + 6, [&](uint8_t c) { return c == p[0]; });
}

bool pair_four_times(const uint8_t* p) {
  for (int k = 1; k < 4; ++k)
    if (p[2 * k] != p[0] || p[2 * k + 1] != p[1]) return false;
  return true;
}

}  // namespace

size_t ImageByteSource::read(uint8_t* out, size_t n) {
  size_t got = 0;
  while (got < n && next(out[got])) ++got;
  return got;
}

bool MemoryByteSource::next(uint8_t& byte) {
  if (at_ >= size_) return false;
  byte = data_[at_++];
  return true;
}

// Codes are read until the row is full, so a code that ends at the row's edge leaves the source at
// the next row.
bool image_decode_row_nibbles(ImageByteSource& src, uint8_t* row, int width, int keep) {
  RowSink sink{row, width, kept(keep, width)};
  while (sink.filled < width) {
    uint8_t hi, lo;
    if (!src.next(hi) || !src.next(lo)) return false;
    unsigned w = static_cast<unsigned>(hi) << 8 | lo;
    // Must be tested before bit 14, which belongs to the count in a pair run: 0xC012 is 64
    // repetitions of the pair 1, 2.
    if (w & 0x8000) {
      int n = (w >> 8) & kPairCountMask;
      for (int i = 0; i < n && sink.filled < width; ++i) {
        sink.put(static_cast<uint8_t>(lo >> 4));
        sink.put(static_cast<uint8_t>(lo & 15));
      }
    } else if (w & 0x4000) {
      sink.put_many(static_cast<uint8_t>(w & 15), static_cast<int>((w >> 4) & kMaxCount));
    } else {
      int n = static_cast<int>((w >> 4) & kMaxCount);
      // Without this an empty literal would still store the pixel in its low bits.
      if (n == 0) continue;
      sink.put(static_cast<uint8_t>(w & 15));
      // Reads the literal's bytes to the end even once the row is full, so the source does not
      // stop in the middle of a code.
      for (int left = n - 1; left > 0; left -= 2) {
        uint8_t b;
        if (!src.next(b)) return false;
        sink.put(static_cast<uint8_t>(b >> 4));
        if (left > 1) sink.put(static_cast<uint8_t>(b & 15));
      }
    }
  }
  return true;
}

bool image_decode_row_planar(ImageByteSource& src, const uint8_t background[4], int x, int width, uint8_t* row,
                             int keep) {
  if (width <= 0) return true;
  const int first = floor_div8(x);
  // Bytes touched by the row in one plane: x = 5 and width 10 cover columns 5 to 14, which is 2
  // bytes, so total is 8.
  const int per_plane = floor_div8(x + width + 7) - first;
  const int total = 4 * per_plane;
  std::vector<uint8_t> planes(total);

  uint8_t code;
  if (!src.next(code)) return false;
  // A zero means a background row only as the first code. Later on it is a literal of no bytes and
  // the loop goes on to the next code.
  if (code == 0) {
    for (int k = 0; k < 4; ++k) std::fill_n(planes.begin() + k * per_plane, per_plane, background[k]);
  } else {
    int filled = 0;
    for (;;) {
      if (code >= 128) {
        uint8_t b;
        if (!src.next(b)) return false;
        // The four planes form one sequence, so a run may cross from one plane into the next; it
        // is cut at the end of the last.
        int n = std::min(code - 128, total - filled);
        std::fill_n(planes.begin() + filled, n, b);
        filled += n;
      } else {
        for (int i = 0; i < code; ++i) {
          uint8_t b;
          if (!src.next(b)) return false;
          if (filled < total) planes[filled++] = b;
        }
      }
      if (filled >= total) break;
      if (!src.next(code)) return false;
    }
  }

  // The row's first pixel within its first byte, 0 to 7. For x = -3, first is -1 and shift is 5.
  const int shift = x - 8 * first;
  for (int i = 0, n = kept(keep, width); i < n; ++i) {
    int col = shift + i, byte = col / 8, bit = 7 - col % 8;
    uint8_t c = 0;
    for (int k = 0; k < 4; ++k) c |= static_cast<uint8_t>(((planes[k * per_plane + byte] >> bit) & 1) << k);
    row[i] = c;
  }
  return true;
}

void image_encode_row_nibbles(const uint8_t* p, int width, std::vector<uint8_t>& out) {
  int i = 0;
  while (i < width) {
    const int m = width - i;
    if (m == 1) {
      put_literal(p + i, 1, out);
      i += 1;
    } else if (m == 2) {
      // One pair word takes two bytes, where a literal of two pixels would take three.
      put_word(out, 0x8000u | 1u << 8 | static_cast<unsigned>(p[i] << 4 | p[i + 1]));
      i += 2;
    } else if (p[i] == p[i + 1]) {
      int n = 2;
      while (n < m && n < kMaxCount && p[i + n] == p[i]) ++n;
      put_word(out, 0x4000u | static_cast<unsigned>(n) << 4 | p[i]);
      i += n;
    } else if (m >= 4 && p[i + 2] == p[i] && p[i + 3] == p[i + 1]) {
      int reps = pair_repeats(p + i, m);
      unsigned pair = static_cast<unsigned>(p[i] << 4 | p[i + 1]);
      // A count above 127 does not fit the word, so 300 repetitions become 127, 127 and 46.
      for (int left = reps; left > 0;) {
        int n = std::min(left, kMaxPairRun);
        put_word(out, 0x8000u | static_cast<unsigned>(n) << 8 | pair);
        left -= n;
      }
      i += 2 * reps;
    } else {
      // Starts at 1 so that the loop always advances. The literal grows until six equal pixels or
      // four equal pairs lie ahead with more of the row behind them; shorter repeats stay inside,
      // since breaking off costs another code word.
      int n = 1;
      while (n < m && n < kMaxCount) {
        const uint8_t* q = p + i + n;
        int left = m - n;
        if (left > 6 && six_equal(q)) break;
        if (left > 8 && pair_four_times(q)) break;
        ++n;
      }
      put_literal(p + i, n, out);
      i += n;
    }
  }
}

void image_encode_row_planar(const uint8_t* row, int x, int width, uint8_t background, std::vector<uint8_t>& out) {
  // This must come first, because the single zero byte stands for the whole row and the decoder
  // expects nothing after it.
  if (std::all_of(row, row + width, [&](uint8_t c) { return c == background; })) {
    out.push_back(0);
    return;
  }
  const int first = floor_div8(x);
  const int per_plane = floor_div8(x + width + 7) - first;
  const int shift = x - 8 * first;
  // Bits of the edge bytes that lie outside the row stay zero.
  std::vector<uint8_t> s(4 * per_plane, 0);
  for (int i = 0; i < width; ++i) {
    int col = shift + i;
    for (int k = 0; k < 4; ++k)
      if ((row[i] >> k) & 1) s[k * per_plane + col / 8] |= static_cast<uint8_t>(0x80 >> (col % 8));
  }

  const int end = static_cast<int>(s.size());
  int i = 0;
  while (i < end) {
    if (i + 1 < end && s[i] == s[i + 1]) {
      int n = 2;
      while (i + n < end && n < kMaxByteCode && s[i + n] == s[i]) ++n;
      out.push_back(static_cast<uint8_t>(128 + n));
      out.push_back(s[i]);
      i += n;
      continue;
    }
    int n = 1;
    while (i + n < end && n < kMaxByteCode) {
      int j = i + n;
      // Two equal bytes end the literal unless they are the last two. For 1 2 3 3 one literal
      // takes 5 bytes, the same as a literal and a run.
      if (j + 1 < end && s[j] == s[j + 1] && end - j > 2) break;
      ++n;
    }
    // n is at least 1, so a coded row cannot begin with the zero that marks a background row.
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), s.begin() + i, s.begin() + i + n);
    i += n;
  }
}
