// The bytes of an XML feed as UTF-8, by its byte-order mark and its declared encoding
// (UTF-8, UTF-16, ISO-8859-1, Windows-1252, US-ASCII). A feed whose bytes contradict its
// declaration is read as what its bytes are, and the contradiction is reported.
//
// A feed may be far larger than memory, so it is read in blocks, twice: FeedScan looks
// at every byte once to learn what the bytes are, feed_decide chooses the encoding from
// that and the feed's beginning, and FeedDecoder turns the blocks into UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the first pass learns of the bytes after a UTF-8 byte-order mark.
class FeedScan {
 public:
  void add(const char* bytes, std::size_t n);  // the blocks in order
  void finish();                               // after the last block

  std::size_t utf8_bad = 0;  // bytes that are not UTF-8
  bool multibyte = false;    // any byte from 0x80
  std::size_t c1_bytes = 0;  // bytes 0x80-0x9F (Windows-1252 in a Latin-1 feed)

 private:
  void take(bool last);
  std::string pending_;  // a sequence cut by the end of a block
  bool started_ = false;
};

struct FeedEncoding {
  enum Kind { Utf8, Utf16LE, Utf16BE, Latin1, Cp1252 };
  Kind kind = Utf8;
  std::size_t skip = 0;               // bytes of a byte-order mark
  std::string read_as;                // the encoding used
  std::vector<std::string> problems;  // contradictions and bad bytes, for the report
  bool ok = true;                     // false: an encoding this reader does not know
};

// Whether the feed's first bytes are UTF-16 (then no first pass is needed).
bool feed_is_utf16(const std::string& head);

// head: the feed's first bytes (a few kilobytes hold its declaration); scan: the first
// pass over the whole feed (not used for UTF-16).
FeedEncoding feed_decide(const std::string& head, const FeedScan& scan);

// Turns the blocks of a feed, from its first byte, into UTF-8.
class FeedDecoder {
 public:
  explicit FeedDecoder(const FeedEncoding& encoding) : e_(encoding), to_skip_(encoding.skip) {}
  // Appends the UTF-8 of the block to out; last marks the final block.
  void decode(const char* bytes, std::size_t n, bool last, std::string& out);
  // Problems found only while decoding (malformed UTF-16), after the last block.
  std::vector<std::string> problems() const;

 private:
  const FeedEncoding& e_;
  std::size_t to_skip_;
  std::string pending_;  // bytes of a unit or pair cut by the end of a block
  std::size_t bad_ = 0;
};

// All of it at once, for text already in memory.
struct FeedText {
  std::string utf8;
  std::string read_as;                // the encoding used
  std::vector<std::string> problems;  // contradictions and bad bytes, for the report
  bool ok = true;                     // false: an encoding this reader does not know
};

FeedText feed_to_utf8(const std::string& bytes);
