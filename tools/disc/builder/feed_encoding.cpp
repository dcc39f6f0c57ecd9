/*
 * Works out which encoding a feed is really in and turns it into UTF-8. The work takes two passes:
 * FeedScan goes through the bytes counting what fits UTF-8, feed_decide weighs those counts
 * against the byte-order mark and the XML declaration, and FeedDecoder then converts the bytes as
 * decided. Scan and decoder both accept the text in blocks and carry a cut sequence over to the
 * next one, so the last block must be announced, by finish or by last. feed_to_utf8 runs the whole
 * chain on a text held in memory.
 */
#include "feed_encoding.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "cp437.h"
#include "platform/cp437.h"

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
  if (ascii.compare(0, 5, "<?xml") != 0) return "";
  std::size_t end = ascii.find("?>");
  std::size_t at = ascii.find("encoding", 0);
  // A match beyond the end of the declaration belongs to the document, not to the declaration, and
  // is ignored; the same holds for both quotes below.
  if (end == std::string::npos || at == std::string::npos || at > end) return "";
  std::size_t q = ascii.find_first_of("\"'", at);
  if (q == std::string::npos || q > end) return "";
  // The value ends at the same kind of quote that opened it, so encoding='UTF-8' and
  // encoding="UTF-8" both give UTF-8.
  std::size_t q2 = ascii.find(ascii[q], q + 1);
  if (q2 == std::string::npos || q2 > end) return "";
  return ascii.substr(q + 1, q2 - q - 1);
}

// UTF-16 units of b from start as UTF-8 appended to out; a unit or a high surrogate cut
// by the end of the bytes is left in pending (when not last) or counted bad.
void utf16_to_utf8(const std::string& b, bool big_endian, bool last, std::string& out, std::string& pending,
                   std::size_t& bad) {
  std::size_t n = b.size() / 2;
  auto unit = [&](std::size_t k) -> char32_t {
    unsigned char x = static_cast<unsigned char>(b[2 * k]), y = static_cast<unsigned char>(b[2 * k + 1]);
    return big_endian ? (x << 8 | y) : (y << 8 | x);
  };
  std::size_t k = 0;
  for (; k < n; ++k) {
    char32_t u = unit(k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 == n && !last) break;  // its pair is in the next block
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < n && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
      // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      platform::append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
      ++k;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // A surrogate without its partner becomes one replacement character, and just this unit is
      // consumed, so the unit after it is still read for itself.
      platform::append_utf8(out, 0xFFFD);
      ++bad;
    } else {
      platform::append_utf8(out, u);
    }
  }
  // Five bytes make two units and leave the fifth here; a high surrogate held back adds its own
  // two bytes.
  pending = b.substr(2 * k);
  if (last && !pending.empty()) {
    ++bad;  // an odd byte at the end
    pending.clear();
  }
}

void single_byte_to_utf8(const char* b, std::size_t n, std::string& out) {
  for (std::size_t i = 0; i < n; ++i) {
    char32_t c = static_cast<unsigned char>(b[i]);
    // 0x80 becomes U+20AC, while 0x81, which has no entry, stays U+0081. Outside this range byte
    // and code point are equal, so one function serves both Latin1 and Cp1252.
    if (c >= 0x80 && c <= 0x9F && CP1252_C1[c - 0x80]) c = CP1252_C1[c - 0x80];
    platform::append_utf8(out, c);
  }
}

bool starts(const std::string& bytes, const char* p, std::size_t n) {
  return bytes.size() >= n && bytes.compare(0, n, p, n) == 0;
}

}  // namespace

void FeedScan::add(const char* bytes, std::size_t n) {
  if (!started_) {
    started_ = true;
    // Looked for on the first call alone, since the same three bytes later on are ordinary text.
    if (n >= 3 && std::string(bytes, 3) == "\xEF\xBB\xBF") bytes += 3, n -= 3;  // not part of the text
  }
  pending_.append(bytes, n);
  take(false);
}

void FeedScan::finish() { take(true); }

void FeedScan::take(bool last) {
  const std::size_t n = pending_.size();
  // Up to three bytes at the end may begin a sequence that the next block completes.
  const std::size_t stop = last ? n : (n > 3 ? n - 3 : 0);
  std::size_t i = 0;
  const char* bytes = pending_.data();
  while (i < stop) {
    // ASCII says nothing about the encoding: pass over it eight bytes at a time.
    while (i + 8 <= stop) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      // The mask picks the top bit of all eight bytes at once, so byte order does not matter. The
      // memcpy is there because the address need not be aligned.
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    while (i < stop && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    if (i >= stop) break;
    unsigned char b = static_cast<unsigned char>(pending_[i]);
    if (b >= 0x80) multibyte = true;
    std::size_t from = i;
    bool malformed = false;
    platform::next_utf8(std::string_view(pending_.data(), n), i, &malformed);
    if (malformed) ++utf8_bad;
    for (std::size_t k = from; k < i; ++k) {
      unsigned char x = static_cast<unsigned char>(pending_[k]);
      // Continuation bytes of good UTF-8 are counted here as well. That does no harm, because
      // feed_decide looks at this count just where it has ruled out UTF-8.
      if (x >= 0x80 && x <= 0x9F) ++c1_bytes;
    }
  }
  // At most three bytes stay behind for the next block, and none after finish.
  pending_.erase(0, i);
}

bool feed_is_utf16(const std::string& head) {
  // The lengths are given because two of these patterns contain zero bytes, at which a plain C
  // string would end.
  return starts(head, "\xFF\xFE", 2) || starts(head, "\xFE\xFF", 2) || starts(head, "<\0?\0", 4) ||
         starts(head, "\0<\0?", 4);
}

FeedEncoding feed_decide(const std::string& head, const FeedScan& scan) {
  FeedEncoding t;
  // UTF-16, by its byte-order mark or by the zero bytes around "<?".
  if (feed_is_utf16(head)) {
    bool big = starts(head, "\xFE\xFF", 2) || starts(head, "\0<\0?", 4);
    t.skip = starts(head, "\xFF\xFE", 2) || starts(head, "\xFE\xFF", 2) ? 2 : 0;
    t.kind = big ? FeedEncoding::Utf16BE : FeedEncoding::Utf16LE;
    t.read_as = big ? "UTF-16BE" : "UTF-16LE";
    std::string utf8, pending;
    std::size_t bad = 0;
    // The head may be cut in the middle of a pair, so it is not converted as the last block, and
    // its bad count is dropped; the decoder makes its own.
    utf16_to_utf8(head.substr(t.skip), big, false, utf8, pending, bad);
    std::string declared = declared_encoding(utf8);
    if (!declared.empty() && lower(declared).rfind("utf-16", 0) != 0)
      t.problems.push_back("declares " + declared + " but its bytes are UTF-16; read as UTF-16");
    return t;
  }

  bool bom = starts(head, "\xEF\xBB\xBF", 3);
  t.skip = bom ? 3 : 0;
  const std::string declared = declared_encoding(head.substr(t.skip));
  const std::string name = lower(declared);
  bool latin = name == "iso-8859-1" || name == "latin1" || name == "latin-1" || name == "iso8859-1" ||
               name == "iso_8859-1" || name == "windows-1252" || name == "cp1252";
  bool utf8_named = name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii";

  if (bom && !utf8_named)
    t.problems.push_back("declares " + declared + " but begins with a UTF-8 byte-order mark; read as UTF-8");
  if (name.rfind("utf-16", 0) == 0)
    t.problems.push_back("declares " + declared + " but its bytes are not UTF-16; read by its bytes");

  if (latin && !bom) {
    // Text with accents in Latin-1 seldom happens to be valid UTF-8: é is the single byte E9
    // there, which is malformed before an ASCII letter, but C3 A9 in UTF-8. Plain ASCII leaves
    // multibyte false, so the declared name stands.
    if (scan.utf8_bad == 0 && scan.multibyte) {
      t.problems.push_back("declares " + declared + " but its text is UTF-8; read as UTF-8");
      t.kind = FeedEncoding::Utf8;
      t.read_as = "UTF-8";
    } else {
      bool cp1252 = name == "windows-1252" || name == "cp1252";
      t.kind = cp1252 ? FeedEncoding::Cp1252 : FeedEncoding::Latin1;
      t.read_as = cp1252 ? "Windows-1252" : "ISO-8859-1";
      // The kind remains Latin1, yet these bytes still come out as Windows-1252, because the
      // decoder uses one table for both.
      if (scan.c1_bytes && !cp1252)
        t.problems.push_back("declares " + declared + " but has " + std::to_string(scan.c1_bytes) +
                             " byte(s) 0x80-0x9F, which are Windows-1252; read as Windows-1252 there");
    }
  } else if (utf8_named || bom || name.rfind("utf-16", 0) == 0) {
    // One malformed sequence is enough to have the whole text read as Windows-1252; the two are
    // not mixed within a feed.
    if (scan.utf8_bad) {
      t.kind = FeedEncoding::Cp1252;
      t.read_as = "Windows-1252";
      t.problems.push_back("declares " + (declared.empty() ? std::string("no encoding (so UTF-8)") : declared) +
                           " but has " + std::to_string(scan.utf8_bad) +
                           " byte(s) that are not UTF-8; read as Windows-1252");
    } else {
      t.kind = FeedEncoding::Utf8;
      t.read_as = "UTF-8";
    }
  } else {
    // An unknown name is refused even if the bytes would pass as UTF-8. The caller must test ok
    // before decoding, as kind has not been set.
    t.ok = false;
    t.read_as = declared;
    t.problems.push_back("declares the encoding " + declared + ", which this builder cannot read");
  }
  return t;
}

void FeedDecoder::decode(const char* bytes, std::size_t n, bool last, std::string& out) {
  // The mark may be split over blocks: with three bytes to skip and a first block of two, one is
  // left for the next call.
  std::size_t skip = std::min(to_skip_, n);
  bytes += skip, n -= skip, to_skip_ -= skip;
  switch (e_.kind) {
    // Copied unchecked, since feed_decide picks Utf8 after a scan that found nothing malformed.
    case FeedEncoding::Utf8: out.append(bytes, n); break;
    case FeedEncoding::Latin1:
    case FeedEncoding::Cp1252: single_byte_to_utf8(bytes, n, out); break;
    case FeedEncoding::Utf16LE:
    case FeedEncoding::Utf16BE:
      pending_.append(bytes, n);
      // pending_ supplies the start of this block and also receives what is left over, so its
      // bytes are moved out first.
      std::string units = std::move(pending_);
      utf16_to_utf8(units, e_.kind == FeedEncoding::Utf16BE, last, out, pending_, bad_);
      break;
  }
}

std::vector<std::string> FeedDecoder::problems() const {
  if (!bad_) return {};
  return {std::to_string(bad_) + " malformed UTF-16 unit(s), read as U+FFFD"};
}

FeedText feed_to_utf8(const std::string& bytes) {
  FeedText t;
  FeedScan scan;
  // feed_decide returns for UTF-16 before it looks at the scan, so the pass is spared.
  if (!feed_is_utf16(bytes)) {
    scan.add(bytes.data(), bytes.size());
    scan.finish();
  }
  // The declaration stands at the very start, so the first 4096 bytes are enough to find it; the
  // counts cover the whole text.
  FeedEncoding e = feed_decide(bytes.substr(0, 4096), scan);
  t.read_as = e.read_as;
  t.problems = e.problems;
  t.ok = e.ok;
  if (!e.ok) return t;
  FeedDecoder decoder(e);
  decoder.decode(bytes.data(), bytes.size(), true, t.utf8);
  for (auto& p : decoder.problems()) t.problems.push_back(p);
  return t;
}
