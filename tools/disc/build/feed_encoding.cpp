/*
 * Converts the bytes of a feed to UTF-8 and notes where they contradict the declared encoding.
 * feed_to_utf8 looks for UTF-16 first, because declared_encoding can search only ASCII-compatible
 * text, and in that case reads the declaration after converting. Other input is sorted by its
 * byte-order mark, its declared name and whether it decodes as UTF-8. The encoding name is removed
 * last, since the checks and messages before that need it.
 */
#include "feed_encoding.h"

#include <cctype>

#include "cp437.h"

namespace {

// Windows-1252 in 0x80..0x9F (0 where it has no character).
constexpr char32_t CP1252_C1[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The encoding named in the XML declaration of an ASCII-compatible text, or "".
std::string declared_encoding(const std::string& ascii) {
  // Only what lies before "?>" counts, so the word "encoding" later in the feed is not taken for a
  // declaration. The closing quote must be the same character as the opening one, as XML allows
  // both kinds.
  if (ascii.compare(0, 5, "<?xml") != 0) return "";
  std::size_t end = ascii.find("?>");
  std::size_t at = ascii.find("encoding", 0);
  if (end == std::string::npos || at == std::string::npos || at > end) return "";
  std::size_t q = ascii.find_first_of("\"'", at);
  if (q == std::string::npos || q > end) return "";
  std::size_t q2 = ascii.find(ascii[q], q + 1);
  if (q2 == std::string::npos || q2 > end) return "";
  return ascii.substr(q + 1, q2 - q - 1);
}

std::string from_utf16(const std::string& b, std::size_t start, bool big_endian, std::size_t& bad) {
  std::vector<char32_t> cps;
  std::size_t n = (b.size() - start) / 2;
  // An odd last byte is half a unit: it is counted as bad, and n leaves it out.
  if ((b.size() - start) % 2) ++bad;
  auto unit = [&](std::size_t k) -> char32_t {
    // The casts keep bytes from 0x80 up from turning negative where char is signed, which would
    // spoil the shift and the or.
    unsigned char x = static_cast<unsigned char>(b[start + 2 * k]),
                  y = static_cast<unsigned char>(b[start + 2 * k + 1]);
    return big_endian ? (x << 8 | y) : (y << 8 | x);
  };
  for (std::size_t k = 0; k < n; ++k) {
    char32_t u = unit(k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < n && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The k +
      // 1 < n test before it keeps a high surrogate at the very end from reading past the text;
      // that one becomes U+FFFD below.
      cps.push_back(0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
      ++k;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      cps.push_back(0xFFFD);
      ++bad;
    } else {
      cps.push_back(u);
    }
  }
  return utf8_encode(cps);
}

// Adds to c1_bytes for every byte 0x80-0x9F, whether or not it is replaced. Byte 0x93 becomes
// U+201C from the table; 0x81 has a 0 there and stays U+0081.
std::string from_single_byte(const std::string& b, bool cp1252, std::size_t& c1_bytes) {
  std::vector<char32_t> cps = latin1_decode(b);
  for (char32_t& c : cps)
    if (c >= 0x80 && c <= 0x9F) {
      ++c1_bytes;
      if (cp1252 && CP1252_C1[c - 0x80]) c = CP1252_C1[c - 0x80];
    }
  return utf8_encode(cps);
}

// Finds any byte from 0x80 up. That means multi-byte UTF-8 only if the text has already decoded
// without errors, which the caller checks first.
bool has_multibyte_utf8(const std::string& b) {
  for (char c : b)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Drops the XML declaration's encoding name so the parser reads the converted text as UTF-8.
std::string without_declared_encoding(const std::string& utf8) {
  if (utf8.compare(0, 5, "<?xml") != 0) return utf8;
  std::size_t end = utf8.find("?>");
  std::size_t at = utf8.find("encoding");
  if (end == std::string::npos || at == std::string::npos || at > end) return utf8;
  std::size_t q = utf8.find_first_of("\"'", at);
  std::size_t q2 = q == std::string::npos ? q : utf8.find(utf8[q], q + 1);
  if (q2 == std::string::npos || q2 > end) return utf8;
  // Cuts from the word to its closing quote: version="1.0" encoding="latin1"?> becomes
  // version="1.0" ?>, which is still well formed.
  return utf8.substr(0, at) + utf8.substr(q2 + 1);
}

}  // namespace

FeedText feed_to_utf8(const std::string& bytes) {
  FeedText t;
  std::size_t bad = 0;
  // The length is passed along because the UTF-16 patterns contain zero bytes, where a C string
  // would end.
  auto starts = [&](const char* p, std::size_t n) { return bytes.size() >= n && bytes.compare(0, n, p, n) == 0; };

  // UTF-16, by its byte-order mark or by the zero bytes around "<?".
  int utf16 = 0;  // 1 little-endian, 2 big-endian
  std::size_t start = 0;
  if (starts("\xFF\xFE", 2))
    utf16 = 1, start = 2;
  else if (starts("\xFE\xFF", 2))
    utf16 = 2, start = 2;
  else if (starts("<\0?\0", 4))
    utf16 = 1;
  else if (starts("\0<\0?", 4))
    utf16 = 2;
  if (utf16) {
    t.utf8 = from_utf16(bytes, start, utf16 == 2, bad);
    t.read_as = utf16 == 1 ? "UTF-16LE" : "UTF-16BE";
    std::string declared = declared_encoding(t.utf8);
    if (!declared.empty() && lower(declared).rfind("utf-16", 0) != 0)
      t.problems.push_back("declares " + declared + " but its bytes are UTF-16; read as UTF-16");
    if (bad) t.problems.push_back(std::to_string(bad) + " malformed UTF-16 unit(s), read as U+FFFD");
    t.utf8 = without_declared_encoding(t.utf8);
    return t;
  }

  bool bom = starts("\xEF\xBB\xBF", 3);
  std::string body = bom ? bytes.substr(3) : bytes;
  const std::string declared = declared_encoding(body);
  const std::string name = lower(declared);
  std::size_t utf8_bad = 0;
  // Decoded only to count the bad bytes; the text itself is not kept.
  utf8_decode(body, &utf8_bad);
  bool latin = name == "iso-8859-1" || name == "latin1" || name == "latin-1" || name == "iso8859-1" ||
               name == "iso_8859-1" || name == "windows-1252" || name == "cp1252";
  bool utf8_named = name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii";

  if (bom && !utf8_named)
    t.problems.push_back("declares " + declared + " but begins with a UTF-8 byte-order mark; read as UTF-8");
  if (name.rfind("utf-16", 0) == 0)
    t.problems.push_back("declares " + declared + " but its bytes are not UTF-16; read by its bytes");

  if (latin && !bom) {
    // Plain ASCII also decodes without errors but contradicts nothing, so it takes the other
    // branch and no problem is reported.
    if (utf8_bad == 0 && has_multibyte_utf8(body)) {
      t.problems.push_back("declares " + declared + " but its text is UTF-8; read as UTF-8");
      t.utf8 = body;
      t.read_as = "UTF-8";
    } else {
      std::size_t c1 = 0;
      bool cp1252 = name == "windows-1252" || name == "cp1252";
      t.utf8 = from_single_byte(body, true, c1);
      t.read_as = cp1252 ? "Windows-1252" : "ISO-8859-1";
      if (c1 && !cp1252)
        t.problems.push_back("declares " + declared + " but has " + std::to_string(c1) +
                             " byte(s) 0x80-0x9F, which are Windows-1252; read as Windows-1252 there");
    }
  } else if (utf8_named || bom || name.rfind("utf-16", 0) == 0) {
    // Also reached by a feed with a UTF-8 mark, whatever it declares, and by one that declares
    // UTF-16 without having it. A single bad byte makes the whole body be read as Windows-1252,
    // not just that byte.
    if (utf8_bad) {
      std::size_t c1 = 0;
      t.utf8 = from_single_byte(body, true, c1);
      t.read_as = "Windows-1252";
      t.problems.push_back("declares " + (declared.empty() ? std::string("no encoding (so UTF-8)") : declared) +
                           " but has " + std::to_string(utf8_bad) +
                           " byte(s) that are not UTF-8; read as Windows-1252");
    } else {
      t.utf8 = body;
      t.read_as = "UTF-8";
    }
  } else {
    // utf8 stays empty here, so a caller must look at ok before using it.
    t.ok = false;
    t.read_as = declared;
    t.problems.push_back("declares the encoding " + declared + ", which this builder cannot read");
    return t;
  }
  t.utf8 = without_declared_encoding(t.utf8);
  return t;
}
