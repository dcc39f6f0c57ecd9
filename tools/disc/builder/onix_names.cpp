// How ONIX feeds write names and editions, read into the record's forms.
#include "onix_names.h"

#include <algorithm>
#include <cctype>
#include <iterator>

// The name of one contributor in the record's form, from whichever parts the feed gives,
// surest first: key names with the names before them, the inverted name with its comma,
// the name in display order, key names alone, the inverted name without a comma (its
// order told by initials or a title where it can be), a corporate name. how says which.
UText onix_contributor_name(UText key, const UText& prefix, UText before, UText inverted, UText full,
                            const UText& corporate, std::string& how) {
  if (!prefix.empty()) {
    UText joined = prefix;
    joined.push_back(' ');
    joined.insert(joined.end(), key.begin(), key.end());
    key = joined;
  }
  bool titled = name_drop_titles(before);
  titled = name_drop_titles(full) || titled;  // both, whatever the first did
  bool inverted_titled = name_drop_titles(inverted);
  auto read_as = [&](const char* way, UText name) {
    how = titled || inverted_titled ? std::string(way) + ", a title dropped" : way;
    return name;
  };
  if (!key.empty() && !before.empty()) return read_as("from KeyNames and NamesBeforeKey", name_from_parts(key, before));
  bool comma = std::find(inverted.begin(), inverted.end(), U',') != inverted.end();
  if (!inverted.empty() && comma) return read_as("inverted with a comma", name_surname_first(inverted));
  if (!full.empty()) return read_as("from PersonName", name_surname_first(full));
  if (!key.empty()) return read_as("from KeyNames alone", name_from_parts(key, {}));
  if (!inverted.empty()) {
    switch (name_order_without_comma(inverted, inverted_titled)) {
      case NameOrder::GivenFirst:
        return read_as("inverted without a comma, read given names first", name_surname_first(inverted));
      case NameOrder::SurnameFirst:
        return read_as("inverted without a comma, read surname first", name_surname_first_no_comma(inverted));
      case NameOrder::Unclear: break;
    }
    return read_as("inverted without a comma and nothing to tell its order, read surname first",
                   name_surname_first_no_comma(inverted));
  }
  how = "corporate";
  return utext_upper(utext_trim(corporate));
}

// "1st", "2nd ed.", "Third edition": the edition an EditionStatement begins with, or "".
std::string onix_edition_ordinal(const std::string& statement) {
  std::string word;
  for (char c : statement) {
    if (c == ' ' || c == '.' || c == ',') {
      if (!word.empty()) break;
      continue;
    }
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  std::size_t digits = 0;
  while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
  if (digits > 0 && digits <= 2) {
    std::string end = word.substr(digits);
    if (end == "st" || end == "nd" || end == "rd" || end == "th") return word.substr(0, digits);
    return "";
  }
  static const char* const ORDINALS[] = {"first",     "second",      "third",      "fourth",     "fifth",
                                         "sixth",     "seventh",     "eighth",     "ninth",      "tenth",
                                         "eleventh",  "twelfth",     "thirteenth", "fourteenth", "fifteenth",
                                         "sixteenth", "seventeenth", "eighteenth", "nineteenth", "twentieth"};
  for (std::size_t i = 0; i < std::size(ORDINALS); ++i)
    if (word == ORDINALS[i]) return std::to_string(i + 1);
  return "";
}
