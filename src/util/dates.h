// Day numbers (days since 1 January 1900, every fourth year a leap year) and their texts.
#pragma once

#include <cstdint>

using DayNumber = uint16_t;

// Entry 0 is null; 1..12 are the English month names. Short names are the first three.
extern const char* const MONTH_NAMES[13];
// The two-letter suffix of each day of the month 1..31 ("st", "nd", "rd", "th"); entry 0
// is empty.
extern const char ORDINAL_SUFFIXES[32][3];

// Today's local date from the clock.
DayNumber util_today_day_number();

// Style 1: eight digits YYYYMMDD, 1900-01-01 to 2078-12-31. Any other text or style: 0.
DayNumber util_parse_date(const char* text, int16_t style);

// Style 4: "22nd Jun 1994". Writes the text and its terminator to output (16 bytes are
// enough) and returns output. Any other style writes an empty text.
char* util_format_day_number(DayNumber day, int16_t style, char* output);
