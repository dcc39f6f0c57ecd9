/*
 * Judges from a file's first bytes whether it can be the XML or CSV it was given as, and words one
 * line of complaint when it cannot. read_head fetches the bytes; feed_kind_problem tests them from
 * coarse to fine and last looks at the first visible character, where '<' stands for XML. UTF-16
 * becomes UTF-8 before the test for control bytes, which would take its zero bytes for binary.
 */
#include "feed_kind.h"

#include <cstring>
#include <fstream>

#include "cp437.h"
#include "feed_encoding.h"

namespace {

std::string first_line(const std::string& text) {
  std::string line = text.substr(0, text.find_first_of("\r\n"));
  std::size_t bad = 0;
  std::vector<char32_t> cps = utf8_decode(line, &bad);
  // Cut by code points, so no character is split: a line of 80 keeps 50 and gains an ellipsis.
  if (cps.size() > 50) cps.resize(50), cps.push_back(U'…');
  for (char32_t& c : cps)
    if (c < 0x20) c = U'?';
  return utf8_encode(cps);
}

// The text of the head as UTF-8, from UTF-16 when it is that; "" for no text at all.
std::string as_text(const std::string& head) {
  std::string text = head;
  if (feed_is_utf16(head)) {
    FeedScan none;
    FeedEncoding e = feed_decide(head, none);
    FeedDecoder decoder(e);
    text.clear();
    // The head may end inside a character, so it is not marked as the last block.
    decoder.decode(head.data(), head.size(), false, text);
  } else if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text.erase(0, 3);
  }
  return text;
}

// Control bytes that no text file of any encoding this tool reads holds.
bool binary(const std::string& text) {
  std::size_t controls = 0;
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b == 0) return true;
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') ++controls;
  }
  // One control byte in a hundred, plus one, is let pass: a text of 200 bytes may hold 3 and is
  // binary at 4.
  return controls > text.size() / 100 + 1;
}

}  // namespace

bool read_head(const std::string& path, std::size_t max, std::string& head) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  head.assign(max, '\0');
  in.read(head.data(), static_cast<std::streamsize>(max));
  // A file shorter than max is no failure: the read sets eofbit and failbit, but bad() stays
  // false.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

std::string feed_kind_problem(const std::string& name, const std::string& head, FeedKind expected) {
  if (head.empty()) return name + " is empty: no records in it";
  // UTF-16 that opens with '<?' goes on, to be named as XML below. The explicit length 4 keeps the
  // zero bytes in the strings.
  if (expected == FeedKind::Csv && feed_is_utf16(head) && head.compare(0, 4, std::string("<\0?\0", 4)) != 0 &&
      head.compare(0, 4, std::string("\0<\0?", 4)) != 0)
    return name + " is UTF-16 text; the CSV readers take UTF-8 (iconv -f UTF-16 -t UTF-8 converts it)";
  std::string text = as_text(head);
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return name + " holds only white space: no records in it";
  if (binary(text))
    return name +
           " is not text in any encoding this tool reads (it holds zero or control bytes); "
           "is it a compressed or binary file?";
  bool xml = text[start] == '<';
  if (expected == FeedKind::Xml && !xml) {
    std::string line = first_line(text.substr(start));
    bool csv = line.find(',') != std::string::npos;
    return name + " is not an ONIX feed: it looks like " + (csv ? "a CSV file" : "plain text") + " (first line '" +
           line + "')" + (csv ? "; give it with --csv or --goodbooks" : "; an ONIX feed is XML");
  }
  if (expected == FeedKind::Csv && xml) {
    // Passes over '<?' and '<!' to the root: '<?xml ?><!DOCTYPE feed><feed>' gives 'feed'.
    std::size_t root = text.find('<', start);
    while (root != std::string::npos && root + 1 < text.size() && (text[root + 1] == '?' || text[root + 1] == '!'))
      root = text.find('<', root + 1);
    std::string element;
    if (root != std::string::npos)
      for (std::size_t i = root + 1; i < text.size() && !std::strchr(" \t\r\n/>", text[i]); ++i) element += text[i];
    return name + " is not a CSV file: it looks like XML" +
           (element.empty() ? std::string() : " (its root element: " + element + ")") +
           (element.find("ONIX") != std::string::npos || element == "ONIXmessage" ? "; give it with --onix"
                                                                                  : "; an ONIX feed goes with --onix");
  }
  return "";
}
