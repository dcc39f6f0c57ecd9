// The PC character set at the edges of the machine: typed Unicode text becomes CP437
// bytes for the program, CP437 bytes become Unicode for hosts that speak it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point a CP437 byte shows (0x9C is U+00A3, the pound sign). Bytes
// below 0x80 are ASCII.
char32_t cp437_to_unicode(uint8_t byte);

// The CP437 byte of a code point, or nothing when the character set lacks it.
std::optional<uint8_t> unicode_to_cp437(char32_t code_point);

// Decodes one UTF-8 sequence at text[pos] (pos < text.size()) and moves pos past it. A
// malformed sequence (a stray continuation byte, an overlong form, a surrogate, a value
// past U+10FFFF, a sequence cut short) yields U+FFFD, sets *malformed when given, and
// moves one byte. It never reads past the text.
char32_t next_utf8(std::string_view text, size_t& pos, bool* malformed = nullptr);

// UTF-8 text as CP437 bytes; characters CP437 lacks are dropped (counted in *dropped).
std::string utf8_to_cp437(std::string_view utf8, int* dropped = nullptr);

std::string cp437_to_utf8(std::string_view cp437);

// Appends one code point to out as UTF-8.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace platform
