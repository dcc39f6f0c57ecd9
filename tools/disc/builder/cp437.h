// Text at the edge of the catalogue: Unicode from the feeds into the PC character set
// (code page 437) that every record holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Unicode code points of a UTF-8 text. A malformed sequence becomes U+FFFD and counts
// in *bad (when given); the decoder never reads past the text.
std::vector<char32_t> utf8_decode(const std::string& utf8, std::size_t* bad = nullptr);
std::string utf8_encode(const std::vector<char32_t>& text);

// Code points of an ISO-8859-1 text (every byte is its own code point).
std::vector<char32_t> latin1_decode(const std::string& bytes);

// What a conversion to CP437 could not keep: characters with neither a CP437 form nor a
// base letter became '?'.
struct Cp437Loss {
  std::size_t unmapped = 0;
  std::u32string examples;  // the first few such characters, for the message
};

// One code point as CP437: its own byte where CP437 has it, else the base letter
// (accents dropped), ASCII for typographic quotes, dashes and the like, "" for
// characters that carry nothing (zero-width, soft hyphen), "?" when nothing fits.
std::string cp437_from_code_point(char32_t c, Cp437Loss* loss = nullptr);

// A whole text; control characters (tab, line breaks) become single spaces.
std::string cp437_from_unicode(const std::vector<char32_t>& text, Cp437Loss* loss = nullptr);
std::string cp437_from_utf8(const std::string& utf8, Cp437Loss* loss = nullptr, std::size_t* bad = nullptr);

// The Unicode code point a CP437 byte shows (for messages and for reading back).
char32_t cp437_to_code_point(unsigned char byte);
std::string cp437_to_utf8(const std::string& cp437);

// Upper case of a code point, for the Latin letters names are made of.
char32_t unicode_upper(char32_t c);
