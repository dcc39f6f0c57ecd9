// Personal names into the record's form: the surname in upper case, with its prefix
// words (VAN DER BERG), then the initials of the other names: "VAN DER BERG J.R.".
#pragma once

#include <string>
#include <vector>

using UText = std::vector<char32_t>;

// A name written given names first, "Ursula K. Le Guin": the last word is the surname,
// with the prefix words before it (van, de, la, le, ...), and suffixes such as Jr. are
// dropped. A name already inverted, "Le Guin, Ursula K.", is taken as key, names.
UText name_surname_first(const UText& full_name);

// A name in parts: the key names (surname) and the names before them.
UText name_from_parts(const UText& key_names, const UText& names_before_key);

// Drops titles and honorifics (Professor, Dr, Sir, Dame, Revd, ...) where they stand
// before given names: at the front of the name, and after its comma. True when one was.
bool name_drop_titles(UText& name);

// Which way round a name without a comma is written, when its words tell: initials or a
// title stand before the surname in natural order, initials after it in an inverted one.
enum class NameOrder { SurnameFirst, GivenFirst, Unclear };
NameOrder name_order_without_comma(const UText& name, bool had_title);

// A name written surname first without a comma, "Nikakis K.S.": the first word is the surname.
UText name_surname_first_no_comma(const UText& name);

// Initials of given names: "Jean-Paul K." gives "J.P.K.".
UText name_initials(const UText& names);

UText utext_upper(const UText& text);
UText utext_trim(const UText& text);
UText utext_from_ascii(const char* text);
