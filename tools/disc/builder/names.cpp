/*
 * Turns personal names, held as vectors of code points, into an upper-case surname followed by
 * dotted initials. name_surname_first takes the full path: it trims, drops titles, splits at a
 * comma if there is one, and otherwise searches back from the last word for the start of the
 * surname. name_surname_first_no_comma searches forward from the first word instead. Both end in
 * name_from_parts, which sets the case and makes the initials. name_order_without_comma only
 * judges the order of a name and changes nothing. No state is kept between calls.
 */
#include "names.h"

#include <algorithm>

#include "cp437.h"

namespace {

// 0xA0 is the no-break space, so words joined by one are split as well.
bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == '\n' || c == '\r'; }

// Letters for initials: ASCII letters and the Latin letters of U+00C0..U+024F.
bool is_letter(char32_t c) {
  // U+00D7 and U+00F7 are the multiplication and division signs, which sit among the Latin
  // letters.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

std::vector<UText> words_of(const UText& t) {
  std::vector<UText> words;
  UText w;
  for (char32_t c : t) {
    if (is_space(c)) {
      if (!w.empty()) words.push_back(w), w.clear();
    } else {
      w.push_back(c);
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

std::string lower_ascii(const UText& w) {
  std::string s;
  // A character outside ASCII becomes '?', which no word list here holds, so a word with an
  // accented letter is never taken for a prefix, suffix or title.
  for (char32_t c : w) s += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

bool is_prefix_word(const UText& w) {
  static const char* const PREFIXES[] = {"van",   "von", "de", "der", "den", "da",  "das", "dos", "du", "di",  "del",
                                         "della", "le",  "la", "st",  "st.", "ter", "ten", "al",  "el", "ben", "bin"};
  // Nothing is stripped here, unlike in the title test, so "st" and "st." each need an entry.
  std::string s = lower_ascii(w);
  return std::any_of(std::begin(PREFIXES), std::end(PREFIXES), [&](const char* p) { return s == p; });
}

bool is_suffix_word(const UText& w) {
  static const char* const SUFFIXES[] = {"jr", "jr.", "sr", "sr.", "ii", "iii", "iv", "phd", "ph.d.", "md", "m.d."};
  std::string s = lower_ascii(w);
  // Only one trailing comma goes; full stops stay, which is why the list holds both "jr" and
  // "jr.".
  if (!s.empty() && s.back() == ',') s.pop_back();
  return std::any_of(std::begin(SUFFIXES), std::end(SUFFIXES), [&](const char* p) { return s == p; });
}

bool is_title_word(const UText& w) {
  static const char* const TITLES[] = {"professor", "prof",    "dr",  "doctor",   "sir",      "dame",  "lord",
                                       "lady",      "revd",    "rev", "reverend", "mr",       "mrs",   "ms",
                                       "miss",      "mx",      "fr",  "father",   "rabbi",    "hon",   "rt",
                                       "capt",      "captain", "col", "colonel",  "emeritus", "assoc", "associate"};
  // Trailing stops and commas are all stripped below, so "Dr.," is compared as "dr" and the list
  // needs no dotted forms.
  std::string s = lower_ascii(w);
  while (!s.empty() && (s.back() == '.' || s.back() == ',')) s.pop_back();
  return std::any_of(std::begin(TITLES), std::end(TITLES), [&](const char* t) { return s == t; });
}

// "B.", "K.S.", "J.-P.", "H": no two letters side by side.
bool is_initial_word(const UText& w) {
  // In "K.S." the stop clears letter_before, so S passes; in "Jo" the o follows a letter and
  // fails. A word of stops and hyphens alone leaves any false.
  bool letter_before = false, any = false;
  for (char32_t c : w) {
    bool letter = is_letter(c);
    if (letter && letter_before) return false;
    if (!letter && c != '.' && c != '-') return false;
    any |= letter;
    letter_before = letter;
  }
  return any;
}

// Joins the words from up to but not including to; equal bounds give an empty text.
UText join(const std::vector<UText>& words, std::size_t from, std::size_t to) {
  UText out;
  for (std::size_t i = from; i < to; ++i) {
    if (!out.empty()) out.push_back(' ');
    out.insert(out.end(), words[i].begin(), words[i].end());
  }
  return out;
}

}  // namespace

UText utext_trim(const UText& t) {
  std::size_t a = 0, b = t.size();
  while (a < b && is_space(t[a])) ++a;
  while (b > a && is_space(t[b - 1])) --b;
  // For a text of spaces only, a has reached b and the result is empty.
  return UText(t.begin() + static_cast<long>(a), t.begin() + static_cast<long>(b));
}

UText utext_upper(const UText& t) {
  UText out;
  for (char32_t c : t) out.push_back(unicode_upper(c));
  return out;
}

UText utext_from_ascii(const char* text) {
  UText out;
  for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

UText name_initials(const UText& names) {
  UText out;
  bool at_start = true;
  for (char32_t c : names) {
    if (is_space(c) || c == '.' || c == '-') {
      at_start = true;
    } else if (at_start && is_letter(c)) {
      out.push_back(unicode_upper(c));
      out.push_back('.');
      at_start = false;
    } else {
      // Any other character uses up the start of the word, so "(Bob)" gives no initial: the
      // bracket stands where the letter was expected.
      at_start = false;
    }
  }
  return out;
}

UText name_from_parts(const UText& key_names, const UText& names_before_key) {
  UText out = utext_upper(utext_trim(key_names));
  UText initials = name_initials(names_before_key);
  // The space is written only between two parts that exist, so a lone surname has no trailing
  // space and lone initials no leading one.
  if (!initials.empty()) {
    if (!out.empty()) out.push_back(' ');
    out.insert(out.end(), initials.begin(), initials.end());
  }
  return out;
}

namespace {

// Drops the titles at the front of words, keeping at least the last word.
bool drop_front_titles(std::vector<UText>& words, std::size_t keep) {
  // At least keep words stay: with keep 1 a lone "Lord" remains as a name, with keep 0 the whole
  // list may go.
  std::size_t n = 0;
  while (n < words.size() && words.size() - n > keep && is_title_word(words[n])) ++n;
  words.erase(words.begin(), words.begin() + static_cast<long>(n));
  return n > 0;
}

UText join_all(const std::vector<UText>& words) { return join(words, 0, words.size()); }

}  // namespace

bool name_drop_titles(UText& name) {
  auto comma = std::find(name.begin(), name.end(), U',');
  if (comma == name.end()) {
    std::vector<UText> words = words_of(name);
    // With no title found the name is left untouched, spacing included; a rebuilt name has single
    // spaces.
    if (!drop_front_titles(words, 1)) return false;
    name = join_all(words);
    return true;
  }
  std::vector<UText> key = words_of(UText(name.begin(), comma)), rest = words_of(UText(comma + 1, name.end()));
  bool dropped = drop_front_titles(key, 1);
  dropped = drop_front_titles(rest, 0) || dropped;  // both parts, whatever the first did
  if (dropped) {
    name = join_all(key);
    // The comma goes back even when nothing follows it, so "King, Dr" becomes "King, " and
    // name_surname_first still sees the key part.
    name.push_back(',');
    name.push_back(' ');
    UText r = join_all(rest);
    name.insert(name.end(), r.begin(), r.end());
  }
  return dropped;
}

NameOrder name_order_without_comma(const UText& name, bool had_title) {
  std::vector<UText> words = words_of(name);
  if (words.size() < 2) return NameOrder::SurnameFirst;
  // The front is tested before the back, so a name with initials at both ends counts as given
  // names first.
  if (had_title || is_initial_word(words.front())) return NameOrder::GivenFirst;
  if (is_initial_word(words.back()) || is_prefix_word(words.front())) return NameOrder::SurnameFirst;
  return NameOrder::Unclear;
}

UText name_surname_first_no_comma(const UText& name) {
  std::vector<UText> words = words_of(name);
  // For "van der Berg J.R." the end moves from 1 to 3, as "van" and "der" are prefixes and "Berg"
  // is not; the remaining words become initials.
  std::size_t surname_end = 1;
  while (surname_end < words.size() && is_prefix_word(words[surname_end - 1])) ++surname_end;
  return name_from_parts(join(words, 0, surname_end), join(words, surname_end, words.size()));
}

UText name_surname_first(const UText& full_name) {
  UText name = utext_trim(full_name);
  name_drop_titles(name);
  auto comma = std::find(name.begin(), name.end(), U',');
  if (comma != name.end()) {
    UText key(name.begin(), comma), rest(comma + 1, name.end());
    std::vector<UText> rest_words = words_of(rest);
    if (!rest_words.empty() && !is_suffix_word(rest_words.front())) return name_from_parts(key, rest);
    name = key;  // "King, Jr." style: the part after the comma is only a suffix
  }
  std::vector<UText> words = words_of(name);
  while (words.size() > 1 && is_suffix_word(words.back())) words.pop_back();
  if (words.empty()) return {};
  // The search stops at 1, so the first of several words stays a given name: "Van Morrison" gives
  // "MORRISON V.". For "Ludwig van der Berg" start goes from 3 to 1, giving "VAN DER BERG L.".
  std::size_t start = words.size() - 1;
  while (start > 1 && is_prefix_word(words[start - 1])) --start;
  return name_from_parts(join(words, start, words.size()), join(words, 0, start));
}
