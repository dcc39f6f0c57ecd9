#include "html_text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "cp437.h"
#include "util/strings.h"

namespace {

struct Entity {
  const char* name;
  char32_t code;
};

constexpr Entity ENTITIES[] = {
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},        {"quot", '"'},     {"apos", '\''},    {"nbsp", 0xA0},
    {"ndash", 0x2013}, {"mdash", 0x2014},  {"lsquo", 0x2018},  {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
    {"sbquo", 0x201A}, {"bdquo", 0x201E},  {"hellip", 0x2026}, {"bull", 0x2022},  {"middot", 0xB7},  {"copy", 0xA9},
    {"reg", 0xAE},     {"trade", 0x2122},  {"deg", 0xB0},      {"plusmn", 0xB1},  {"times", 0xD7},   {"divide", 0xF7},
    {"pound", 0xA3},   {"euro", 0x20AC},   {"yen", 0xA5},      {"cent", 0xA2},    {"sect", 0xA7},    {"para", 0xB6},
    {"laquo", 0xAB},   {"raquo", 0xBB},    {"iexcl", 0xA1},    {"iquest", 0xBF},  {"shy", 0xAD},     {"acute", 0xB4},
    {"OElig", 0x152},  {"oelig", 0x153},   {"Scaron", 0x160},  {"scaron", 0x161}, {"Yuml", 0x178},   {"Zcaron", 0x17D},
    {"zcaron", 0x17E}, {"thinsp", 0x2009}, {"ensp", 0x2002},   {"emsp", 0x2003},  {"prime", 0x2032}, {"frac12", 0xBD},
    {"frac14", 0xBC},  {"frac34", 0xBE},   {"ordf", 0xAA},     {"ordm", 0xBA},    {"micro", 0xB5},   {"szlig", 0xDF},
};

// Names of the Latin-1 letters U+00C0..U+00FF in order (the two signs among them included).
constexpr const char* LATIN1_NAMES[64] = {
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",
    "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave",
    "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",
    "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",
    "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

bool lookup(const std::string& name, char32_t& code) {
  for (const auto& e : ENTITIES)
    if (name == e.name) return code = e.code, true;
  for (int i = 0; i < 64; ++i)
    if (name == LATIN1_NAMES[i]) return code = static_cast<char32_t>(0xC0 + i), true;
  return false;
}

// Decodes the reference starting at text[i] ('&'); returns its length, 0 if it is none.
std::size_t decode_at(const std::string& text, std::size_t i, std::string& out) {
  // a reference is short: its ';' is among the next 12 characters, else it is none (a
  // search to the end for every '&' of a long text would take its length squared)
  std::size_t semi = i + 1;
  while (semi < text.size() && semi - i <= 12 && text[semi] != ';') ++semi;
  if (semi >= text.size() || semi - i > 12 || semi == i + 1) return 0;
  std::string name = text.substr(i + 1, semi - i - 1);
  char32_t code = 0;
  if (name[0] == '#') {
    bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    for (char c : digits)
      if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : util_is_digit(c))) return 0;
    unsigned long v = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    code = static_cast<char32_t>(v);
  } else if (!lookup(name, code)) {
    return 0;
  }
  out += utf8_encode({code});
  return semi - i + 1;
}

bool is_block_tag(std::string_view tag) {
  static const char* const BLOCKS[] = {"p",  "br", "div", "li", "ul",         "ol", "tr", "td", "h1",   "h2",
                                       "h3", "h4", "h5",  "h6", "blockquote", "dd", "dt", "hr", "table"};
  constexpr std::size_t LONGEST = 10;  // "blockquote"
  char name[LONGEST + 1];
  std::size_t n = 0;
  for (char c : tag) {
    if (c == '/' && n == 0) continue;
    if (!std::isalnum(static_cast<unsigned char>(c))) break;
    if (n == LONGEST) return false;  // longer than any block tag
    name[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const char* b : BLOCKS)
    if (std::string_view(name, n) == b) return true;
  return false;
}

// The next place of a pattern at or after a position. The text is searched again only
// once the position has passed the place last found, so that many '<' without an end
// after them cost one search in all, not one each.
class NextPlace {
 public:
  NextPlace(const std::string& text, const char* pattern) : text_(text), pattern_(pattern) {}
  std::size_t at_or_after(std::size_t i) {
    if (!searched_ || (place_ != std::string::npos && place_ < i)) {
      place_ = text_.find(pattern_, i);
      searched_ = true;
    }
    return place_;
  }

 private:
  const std::string& text_;
  const char* pattern_;
  std::size_t place_ = std::string::npos;
  bool searched_ = false;
};

// A space, or the first byte of a no-break space (C2 A0), which folds too.
bool may_fold(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0xC2;
}

std::string fold_spaces(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  bool space = false;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0xC2 ? i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0 : may_fold(c)) {
      space = true;
      i += c == 0xC2 ? 2 : 1;
      continue;
    }
    if (space && !out.empty()) out += ' ';
    space = false;
    // the word up to the next space in one piece
    std::size_t end = i + 1;
    while (end < s.size() && !may_fold(static_cast<unsigned char>(s[end]))) ++end;
    out.append(s, i, end - i);
    i = end;
  }
  return out;
}

}  // namespace

std::string html_decode_entities(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      std::size_t n = decode_at(text, i, out);
      if (n) {
        i += n;
        continue;
      }
    }
    // the text up to the next '&' in one piece
    std::size_t next = text.find('&', i + 1);
    if (next == std::string::npos) next = text.size();
    out.append(text, i, next - i);
    i = next;
  }
  return out;
}

std::vector<std::string> html_unknown_entities(const std::string& text) {
  std::vector<std::string> found;
  for (std::size_t i = text.find('&'); i != std::string::npos; i = text.find('&', i + 1)) {
    std::size_t end = i + 1;
    while (end < text.size() && end - i <= 32 &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
      ++end;
    if (end == i + 1 || end >= text.size() || text[end] != ';') continue;
    std::string ignored;
    if (!std::isalpha(static_cast<unsigned char>(text[i + 1])) || decode_at(text, i, ignored)) continue;
    found.push_back(text.substr(i, end - i + 1));
  }
  return found;
}

std::string html_to_text(const std::string& html) {
  // most texts hold no markup and no reference: folding their spaces is all there is to do
  if (html.find('<') == std::string::npos) {
    if (html.find('&') == std::string::npos) return fold_spaces(html);
    return fold_spaces(html_decode_entities(html));
  }
  std::string plain;
  plain.reserve(html.size());
  NextPlace tag_end(html, ">"), comment_end(html, "-->");
  for (std::size_t i = 0; i < html.size();) {
    char c = html[i];
    if (c == '<') {
      // a tag: "<" followed by a letter, "/" or "!"; anything else is a lone less-than sign
      char next = i + 1 < html.size() ? html[i + 1] : ' ';
      if (std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!') {
        std::size_t end = html.compare(i, 4, "<!--") == 0 ? comment_end.at_or_after(i) : tag_end.at_or_after(i);
        if (end != std::string::npos) {
          if (is_block_tag(std::string_view(html).substr(i + 1, end - i - 1))) plain += ' ';
          i = end + (html.compare(i, 4, "<!--") == 0 ? 3 : 1);
          continue;
        }
      }
    }
    // the text up to the next '<' in one piece
    std::size_t next_lt = html.find('<', i + 1);
    if (next_lt == std::string::npos) next_lt = html.size();
    plain.append(html, i, next_lt - i);
    i = next_lt;
  }
  return fold_spaces(html_decode_entities(plain));
}
