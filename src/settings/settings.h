// The subject list (SUBJECT.DAT) and the currency (PARAMS.DAT), read once at start-up
// from the data directory.
#pragma once

#include <cstdint>

// Subject codes with their names, in ascending order of name (byte-wise); a code always
// stays with its name.
struct SubjectTable {
  uint16_t count;
  char* codes;   // count x 4 characters, not terminated
  char** names;  // count terminated texts, in pool
  char* pool;
};
extern SubjectTable Subjects;

inline constexpr int SUBJECT_CODE_LENGTH = 4;

// Which price a book shows: 1 dollars, anything else pounds sterling.
extern int16_t CurrencySetting;
// "$" with dollars, else the pound sign of the PC character set (0x9C).
extern char CurrencySymbol[2];

// Builds Subjects from SUBJECT.DAT: one subject a line, the code's four characters
// straight followed by the name. Lines too short to hold a name are skipped. Fatal 1061
// when the file cannot be opened, 1000 when memory runs out.
void settings_load_subjects();

// Sets CurrencySetting from the number on the first line of PARAMS.DAT (0 when the line
// is missing or not a number) and the symbol from it. Fatal 1101 when the file cannot be
// opened.
void settings_load_params();
