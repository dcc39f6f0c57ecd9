// The bytes of an XML feed as UTF-8, by its byte-order mark and its declared encoding
// (UTF-8, UTF-16, ISO-8859-1, Windows-1252, US-ASCII). A feed whose bytes contradict its
// declaration is read as what its bytes are, and the contradiction is reported.
#pragma once

#include <string>
#include <vector>

struct FeedText {
  std::string utf8;
  std::string read_as;                // the encoding used
  std::vector<std::string> problems;  // contradictions and bad bytes, for the report
  bool ok = true;                     // false: an encoding this reader does not know
};

FeedText feed_to_utf8(const std::string& bytes);
