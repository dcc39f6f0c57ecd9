// Conversions of the leading characters of fixed-width fields to numbers.
#pragma once

#include <cstdint>

// Converts the first n characters (at most 79 are looked at) like atoi: leading white
// space, an optional sign, digits up to the first other character; no digits give 0.
// A field needs no terminator; a zero byte ends it early. Values beyond 16 bits wrap.
int16_t util_atoi_n(const char* field, int n);

// The same, 32-bit.
int32_t util_atol_n(const char* field, int n);

// Converts the first n characters (at most 79) as a decimal number (digits, optional
// point and fraction, optional exponent; nothing else, so no hex, "inf" or "nan") and
// multiplies it by 0.1 k times. Returns the address of one static double that the next
// call overwrites.
double* util_parse_decimal(const char* field, int n, int k);
