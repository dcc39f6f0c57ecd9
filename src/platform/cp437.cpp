/*
 * Converts between CP437 and Unicode with one table for the upper 128 bytes and a UTF-8 encoder
 * and decoder. Outgoing bytes are looked up and appended as UTF-8; incoming text is decoded one
 * code point at a time and searched for in the same table, so the two directions agree.
 */
#include "platform/cp437.h"

namespace platform {

namespace {

// The position is the byte minus 0x80, so the order must not change: byte 0xE1 reads entry 97,
// U+00DF.
constexpr char16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

// Each continuation byte carries six bits, the lead byte the rest: U+20A7 becomes E2 82 A7.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t cp437_to_unicode(uint8_t byte) { return byte < 0x80 ? byte : kHigh[byte - 0x80]; }

std::optional<uint8_t> unicode_to_cp437(char32_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  // Searches the table backwards: U+00E9 is entry 2, so the result is 0x82.
  for (int i = 0; i < 128; ++i)
    if (kHigh[i] == c) return static_cast<uint8_t>(0x80 + i);
  // The Greek small letter mu and the German sharp s are commonly typed as these.
  if (c == 0x03BC) return 0xE6;
  if (c == 0x03B2) return 0xE1;
  return std::nullopt;
}

char32_t next_utf8(std::string_view s, size_t& pos, bool* malformed) {
  const uint8_t b = static_cast<uint8_t>(s[pos]);
  if (b < 0x80) {
    ++pos;
    return b;
  }
  // Moves one byte only, so a good character after a broken start is kept: E2 41 42 gives U+FFFD,
  // then "A" and "B". Since pos moves even on failure, a caller's loop ends.
  auto fail = [&] {
    if (malformed) *malformed = true;
    ++pos;
    return char32_t{0xFFFD};
  };
  int extra;
  char32_t c;
  if (b >= 0xC2 && b <= 0xDF)
    extra = 1, c = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF)
    extra = 2, c = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4)
    extra = 3, c = b & 0x07;
  else
    return fail();                             // a continuation byte, C0/C1 (always overlong), or past U+10FFFF
  // The last continuation byte is at pos + extra, which must lie inside the text.
  if (pos + extra >= s.size()) return fail();  // cut short
  for (int k = 1; k <= extra; ++k) {
    const uint8_t t = static_cast<uint8_t>(s[pos + k]);
    if ((t & 0xC0) != 0x80) return fail();
    c = (c << 6) | (t & 0x3F);
  }
  // Tested on the decoded value: E0 80 80 comes to 0, which needs no three bytes. Two-byte
  // overlong forms were already refused by starting at C2.
  if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
    return fail();  // overlong, past U+10FFFF, or a surrogate
  pos += 1 + extra;
  return c;
}

std::string utf8_to_cp437(std::string_view utf8, int* dropped) {
  std::string out;
  if (dropped) *dropped = 0;
  for (size_t pos = 0; pos < utf8.size();) {
    // U+FFFD is not in the table, so malformed bytes are dropped and counted like characters CP437
    // lacks.
    auto b = unicode_to_cp437(next_utf8(utf8, pos));
    if (b) {
      out += static_cast<char>(*b);
    } else if (dropped) {
      ++*dropped;
    }
  }
  return out;
}

std::string cp437_to_utf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace platform
