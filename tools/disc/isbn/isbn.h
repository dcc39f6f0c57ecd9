// ISBNs as the feeds give them, into the ten characters a record holds.
#pragma once

#include <string>

enum class IsbnStatus {
  Ok,         // a valid ISBN-10, or an ISBN-13 978 turned into one
  BadCheck,   // usable, but the check character given was wrong (the ten are as given
              // for an ISBN-10; an ISBN-13's ten get their own correct check character)
  Prefix979,  // an ISBN-13 beginning 979, which has no ISBN-10
  Malformed,  // neither 10 characters (9 digits and a digit or X) nor 13 digits of 978/979
  Missing,    // empty
};

struct IsbnResult {
  IsbnStatus status = IsbnStatus::Missing;
  std::string isbn10;   // set for Ok and BadCheck
  std::string cleaned;  // the input less hyphens and spaces, for messages
};

// Check character of the first nine digits of an ISBN-10: '0'..'9' or 'X'.
char isbn10_check_char(const std::string& first9);
// Check digit of the first twelve digits of an ISBN-13.
char isbn13_check_digit(const std::string& first12);

// Hyphens and spaces are ignored; a lower-case x is taken as X.
IsbnResult isbn_normalise(const std::string& text);

// Short words for a status, for messages ("bad check digit", "ISBN-13 979 has no ISBN-10").
const char* isbn_status_text(IsbnStatus status);
