/*
 * Turns Unicode text into CP437 bytes and back for the importers and the command line. Input first
 * becomes a list of code points, through utf8_decode or latin1_decode; cp437_from_unicode then
 * walks the list, copies ASCII, folds control characters into spaces and hands the rest to
 * cp437_from_code_point, which tries its tables in a fixed order. A character that nothing fits
 * becomes '?' and is counted in the caller's Cp437Loss, if there is one. Nothing is kept between
 * calls, and the counters are added to, not reset, so one set can serve several texts.
 */
#include "cp437.h"

#include <cstdint>

#include "platform/cp437.h"

namespace {

// Base letters of U+00C0..U+00FF for those CP437 lacks ("" where CP437 has the letter).
constexpr const char* LATIN1_LETTERS[64] = {
    "A", "A", "A", "A", "",  "",  "", "",  "E", "",  "E", "E", "I", "I", "I",  "I",  // C0
    "D", "",  "O", "O", "O", "O", "", "x", "O", "U", "U", "U", "",  "Y", "TH", "",   // D0
    "",  "",  "",  "a", "",  "",  "", "",  "",  "",  "",  "",  "",  "",  "",   "",   // E0
    "d", "",  "",  "",  "",  "o", "", "",  "o", "",  "",  "",  "",  "y", "th", "",   // F0
};

// Base letters of U+0100..U+017F (Latin Extended-A).
constexpr const char* LATIN_EXT_A[128] = {
    "A", "a", "A",  "a",  "A", "a", "C", "c", "C", "c",  "C", "c", "C", "c", "D", "d",  // 0100
    "D", "d", "E",  "e",  "E", "e", "E", "e", "E", "e",  "E", "e", "G", "g", "G", "g",  // 0110
    "G", "g", "G",  "g",  "H", "h", "H", "h", "I", "i",  "I", "i", "I", "i", "I", "i",  // 0120
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L",  "l", "L", "l", "L", "l", "L",  // 0130
    "l", "L", "l",  "N",  "n", "N", "n", "N", "n", "'n", "N", "n", "O", "o", "O", "o",  // 0140
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r",  "S", "s", "S", "s", "S", "s",  // 0150
    "S", "s", "T",  "t",  "T", "t", "T", "t", "U", "u",  "U", "u", "U", "u", "U", "u",  // 0160
    "U", "u", "U",  "u",  "W", "w", "Y", "y", "Y", "Z",  "z", "Z", "z", "Z", "z", "s",  // 0170
};

// Base letters of U+0180..U+024F (Latin Extended-B) and U+1E00..U+1EFF (Latin Extended
// Additional, Vietnamese among them); '?' where a character has none.
constexpr const char LATIN_EXT_B[] =
    "????????????????????????????????Oo?????????????Uu????????????????????????????AaIiOoUuUuUuUuUu?AaAa????GgKkOoOo"
    "??j???Gg??NnAa????AaAaEeEeIiIiOoOoRrRrUuUuSsTt??Hh??????AaEeOoOoOoOoYy????????????????????????????";
constexpr const char LATIN_EXT_ADDITIONAL[] =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMmMmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTt"
    "TtTtUuUuUuUuUuVvVvWwWwWwWwWwXxXxYyZzZzZzhtwy??????AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEeEeEeEeEeIiIiOoOoOoOoOoOoOoOo"
    "OoOoOoOoUuUuUuUuUuUuUuYyYyYyYy??????";
// The tables are indexed by code point minus the start of the block, so one character too few or
// too many would shift all that follow. U+0180 to U+024F are 0xD0 characters, and the 1 is the
// closing zero of the literal.
static_assert(sizeof LATIN_EXT_B == 0xD0 + 1 && sizeof LATIN_EXT_ADDITIONAL == 0x100 + 1);

struct Translit {
  char32_t code;
  const char* text;
};

// Signs without a CP437 form that have a plain-text one.
constexpr Translit SIGNS[] = {
    {0x00A0, " "},   {0x00A4, "?"},  {0x00A6, "|"},  {0x00A7, "S."}, {0x00A8, ""},   {0x00A9, "(C)"}, {0x00AD, ""},
    {0x00AE, "(R)"}, {0x00AF, "-"},  {0x00B3, "3"},  {0x00B4, "'"},  {0x00B6, "P"},  {0x00B8, ""},    {0x00B9, "1"},
    {0x00BE, "3/4"}, {0x02B9, "'"},  {0x02BB, "'"},  {0x02BC, "'"},  {0x02C6, "^"},  {0x02DC, "~"},   {0x2010, "-"},
    {0x2011, "-"},   {0x2012, "-"},  {0x2013, "-"},  {0x2014, "-"},  {0x2015, "-"},  {0x2018, "'"},   {0x2019, "'"},
    {0x201A, "'"},   {0x201B, "'"},  {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""},  {0x2022, "\xF9"},
    {0x2026, "..."}, {0x2032, "'"},  {0x2033, "\""}, {0x2039, "<"},  {0x203A, ">"},  {0x2044, "/"},   {0x20AC, "EUR"},
    {0x2116, "No"},  {0x2122, "TM"}, {0x2212, "-"},  {0x200B, ""},   {0x200C, ""},   {0x200D, ""},    {0x200E, ""},
    {0x200F, ""},    {0x2060, ""},   {0xFEFF, ""},   {0x202F, " "},  {0x205F, " "},  {0x3000, " "},
};

// Counts every loss but keeps only five different characters as examples, so a text full of one
// unknown sign gives one example.
void note_loss(Cp437Loss* loss, char32_t c) {
  if (!loss) return;
  ++loss->unmapped;
  if (loss->examples.size() < 5 && loss->examples.find(c) == std::u32string::npos) loss->examples.push_back(c);
}

}  // namespace

std::vector<char32_t> utf8_decode(const std::string& s, std::size_t* bad) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    bool malformed = false;
    // next_utf8 moves i on past what it has read, which is why the loop has no step of its own.
    out.push_back(platform::next_utf8(s, i, &malformed));
    if (malformed && bad) ++*bad;
  }
  return out;
}

std::string utf8_encode(const std::vector<char32_t>& text) {
  std::string out;
  for (char32_t c : text) platform::append_utf8(out, c);
  return out;
}

std::vector<char32_t> latin1_decode(const std::string& bytes) {
  std::vector<char32_t> out;
  out.reserve(bytes.size());
  // Without the cast, bytes from 0x80 up would turn negative where char is signed and give huge
  // code points; 0xE9 has to become U+00E9.
  for (char b : bytes) out.push_back(static_cast<unsigned char>(b));
  return out;
}

std::string cp437_from_code_point(char32_t c, Cp437Loss* loss) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  // Comes before the CP437 lookup, so a sign listed here gets its plain text even where the code
  // page has a byte for it: a no-break space becomes an ordinary space.
  for (const auto& t : SIGNS)
    if (t.code == c) return t.text;
  if (auto byte = platform::unicode_to_cp437(c)) return std::string(1, static_cast<char>(*byte));
  // An empty entry means CP437 was expected to have the letter, so it is not returned but falls
  // through to the later cases.
  if (c >= 0xC0 && c <= 0xFF && LATIN1_LETTERS[c - 0xC0][0]) return LATIN1_LETTERS[c - 0xC0];
  if (c >= 0x100 && c <= 0x17F) return LATIN_EXT_A[c - 0x100];
  if (c >= 0x180 && c <= 0x24F && LATIN_EXT_B[c - 0x180] != '?') return std::string(1, LATIN_EXT_B[c - 0x180]);
  if (c >= 0x1E00 && c <= 0x1EFF && LATIN_EXT_ADDITIONAL[c - 0x1E00] != '?')
    return std::string(1, LATIN_EXT_ADDITIONAL[c - 0x1E00]);
  if (c >= 0x300 && c <= 0x36F) return "";  // combining accents: the base letter came first
  if (c >= 0x2000 && c <= 0x200A) return " ";
  note_loss(loss, c);
  return "?";
}

std::string cp437_from_unicode(const std::vector<char32_t>& text, Cp437Loss* loss) {
  std::string out;
  out.reserve(text.size());
  bool in_controls = false;
  for (char32_t c : text) {
    if (c < 0x20 || c == 0x7F) {
      // Only the first of a run of control characters gives a space, so a CR LF pair becomes one
      // space. Real spaces beside it are kept as they are.
      if (!in_controls) out += ' ';
      in_controls = true;
      continue;
    }
    in_controls = false;
    if (c < 0x80)
      out += static_cast<char>(c);
    else
      out += cp437_from_code_point(c, loss);
  }
  return out;
}

std::string cp437_from_utf8(const std::string& utf8, Cp437Loss* loss, std::size_t* bad) {
  return cp437_from_unicode(utf8_decode(utf8, bad), loss);
}

char32_t cp437_to_code_point(unsigned char byte) { return platform::cp437_to_unicode(byte); }

std::string cp437_to_utf8(const std::string& cp437) { return platform::cp437_to_utf8(cp437); }

char32_t unicode_upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  // U+00F7 is the division sign in the middle of the small letters and has no capital. U+00FF
  // needs the next line, since taking 0x20 away would give U+00DF, another small letter.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';
  if (c == 0x17F) return 'S';
  // In these ranges capitals are even and small letters odd, so clearing the lowest bit is enough:
  // U+0101 becomes U+0100. The dotless i, U+0131, has to be dealt with before this, or it would
  // become U+0130.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
  // Here the parity is the other way round, with capitals odd: U+013A becomes U+0139.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  return c;
}
