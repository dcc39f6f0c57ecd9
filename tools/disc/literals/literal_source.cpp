/*
 * Compiles literal source text into one byte string of header, index and text area.
 * literals_compile splits the source into lines, has parse_line turn each literal into CP437, and
 * refuses a repeated pair of number and variant. It then adds up the sizes and lays down the bytes
 * only if the table fits 16-bit positions. *file is assigned last, so a fault on the way leaves it
 * alone.
 */
#include "literal_source.h"

#include <charconv>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "literals/literal_table.h"

namespace {

// Readable when the file is dumped; the program does not look at it.
constexpr char kSignature[] = "Velkenbrook Shelfdex literal table\r\n\x1a";
// sizeof counts the terminator, which is not copied, so at least one zero byte follows the
// signature in its field.
static_assert(sizeof kSignature <= sizeof(LiteralHeader::signature));
// Positions in the file are 16-bit.
constexpr size_t kLargestFile = 65535;

struct Literal {
  int16_t number, variant;
  std::string text;  // CP437, without its terminator
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Reads a signed 16-bit decimal at line[pos], moving pos past it.
bool read_int16(std::string_view line, size_t& pos, int16_t* value) {
  size_t end = pos;
  if (end < line.size() && line[end] == '-') ++end;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  // An int is wide enough to show values just outside 16 bits, such as 40000, which are then
  // refused. from_chars itself fails on a lone minus sign or no digits.
  int v = 0;
  auto [ptr, ec] = std::from_chars(line.data() + pos, line.data() + end, v);
  if (ec != std::errc() || ptr != line.data() + end || v < INT16_MIN || v > INT16_MAX) return false;
  *value = static_cast<int16_t>(v);
  pos = end;
  return true;
}

// Parses one literal line; on a fault says what is wrong.
bool parse_line(std::string_view line, Literal* out, std::string* what) {
  size_t pos = 0;
  if (!read_int16(line, pos, &out->number)) {
    *what = "expected NUMBER VARIANT TEXT, the number being from -32768 to 32767";
    return false;
  }
  if (pos >= line.size() || !is_blank(line[pos])) {
    *what = "expected a space after the number";
    return false;
  }
  while (pos < line.size() && is_blank(line[pos])) ++pos;
  if (!read_int16(line, pos, &out->variant)) {
    *what = "expected a variant from -32768 to 32767 after the number";
    return false;
  }
  if (pos >= line.size() || !is_blank(line[pos]) || pos + 1 >= line.size()) {
    *what = "expected a space and the text after the variant";
    return false;
  }
  // Only one blank is taken off, so any further ones belong to the text: "1000 1  OK" gives " OK".
  std::string_view text = line.substr(pos + 1);  // the rest, exactly as written
  out->text.clear();
  for (size_t i = 0; i < text.size();) {
    size_t at = i;
    char32_t c = platform::next_utf8(text, i);
    // U+FFFD is also what the decoder gives for bad bytes, so one really written in the source is
    // recognised by its own three bytes.
    bool malformed = c == 0xFFFD && text.substr(at, 3) != "\xEF\xBF\xBD";
    auto byte = platform::unicode_to_cp437(c);
    // A zero byte is refused because texts in the table end at their first zero.
    if (malformed || !byte || *byte == 0) {
      *what = malformed
                  ? "the text is not valid UTF-8"
                  : "the text has a character the PC character set lacks (at byte " + std::to_string(at + 1) + ")";
      return false;
    }
    out->text += static_cast<char>(*byte);
  }
  if (out->text.size() + 1 > static_cast<size_t>(LIT_BUFFER_SIZE)) {
    *what = "the text is " + std::to_string(out->text.size()) + " bytes; with its terminator it must fit " +
            std::to_string(LIT_BUFFER_SIZE);
    return false;
  }
  return true;
}

// Stores the low byte first whatever the machine's own order, so 0x1234 becomes 34 12. Both bytes
// must already exist in out.
void put16(std::string& out, size_t at, unsigned value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

bool literals_compile(std::string_view source, std::string* file, std::string* error) {
  std::vector<Literal> literals;
  std::set<std::pair<int16_t, int16_t>> ids;
  size_t line_no = 0;
  for (size_t start = 0; start < source.size();) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(start, end - start);
    start = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = 0;
    while (first < line.size() && is_blank(line[first])) ++first;
    // first serves only to recognise blank and comment lines; parse_line starts at the line's
    // beginning, so a literal's number must stand in the first column.
    if (first == line.size() || line[first] == '#') continue;

    Literal literal;
    std::string what;
    if (!parse_line(line, &literal, &what)) {
      *error = "line " + std::to_string(line_no) + ": " + what;
      return false;
    }
    if (!ids.insert({literal.number, literal.variant}).second) {
      *error = "line " + std::to_string(line_no) + ": literal " + std::to_string(literal.number) + " variant " +
               std::to_string(literal.variant) + " is already defined";
      return false;
    }
    literals.push_back(std::move(literal));
  }

  size_t area = 0;
  for (const auto& l : literals) area += l.text.size() + 1;
  size_t total = sizeof(LiteralHeader) + literals.size() * sizeof(LiteralIndexEntry) + area;
  // This limit also guarantees that every count, length and offset cast below fits in 16 bits.
  if (total > kLargestFile) {
    *error = "the table would be " + std::to_string(total) + " bytes; it must stay below 64 KB";
    return false;
  }

  std::string out(sizeof(LiteralHeader) + literals.size() * sizeof(LiteralIndexEntry), '\0');
  std::memcpy(out.data(), kSignature, sizeof kSignature - 1);
  put16(out, offsetof(LiteralHeader, entry_count), static_cast<unsigned>(literals.size()));
  put16(out, offsetof(LiteralHeader, text_area_size), static_cast<unsigned>(area));
  // Offsets count from the start of the text area, not of the file: texts of 2 and 5 characters
  // lie at 0 and 3.
  size_t offset = 0;
  for (size_t i = 0; i < literals.size(); ++i) {
    size_t at = sizeof(LiteralHeader) + i * sizeof(LiteralIndexEntry);
    const Literal& l = literals[i];
    put16(out, at + offsetof(LiteralIndexEntry, number), static_cast<uint16_t>(l.number));
    put16(out, at + offsetof(LiteralIndexEntry, length), static_cast<unsigned>(l.text.size() + 1));
    put16(out, at + offsetof(LiteralIndexEntry, variant), static_cast<uint16_t>(l.variant));
    put16(out, at + offsetof(LiteralIndexEntry, offset), static_cast<unsigned>(offset));
    offset += l.text.size() + 1;
  }
  // The texts must follow in the same order as the index loop, which worked out their offsets.
  for (const auto& l : literals) {
    out += l.text;
    out += '\0';
  }
  *file = std::move(out);
  return true;
}
