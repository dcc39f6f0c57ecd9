// What the importers share: texts into CP437 with their losses reported, ISBNs checked
// and the record skipped (and counted) when it has none a disc can use.
#pragma once

#include <string>
#include <string_view>

#include "catalogue_writer.h"
#include "names.h"

// CP437 of a Unicode text; characters with no CP437 form nor base letter are reported.
std::string import_text(const UText& text, const std::string& label, const char* field, BuildReport& report);
// Code points of UTF-8; a malformed sequence is reported as not UTF-8.
UText import_decode_utf8(const std::string& utf8, const std::string& label, const char* field, BuildReport& report);
// CP437 of UTF-8, both of the above.
std::string import_utf8(const std::string& utf8, const std::string& label, const char* field, BuildReport& report);
// The same into out, whose room is reused: a reader that fills one book after another
// allocates nothing for a plain text that fits.
void import_utf8(std::string_view utf8, const std::string& label, const char* field, BuildReport& report,
                 std::string& out);

// Sets isbn10 and returns true when the book can be written (a bad check character is
// reported but kept); otherwise reports why the record is skipped and counts it.
bool import_isbn(const std::string& raw, const std::string& label, BuildReport& report, std::string& isbn10);

// Counts a record that was read but not turned into a book.
void import_skip(BuildReport& report, const std::string& label, const std::string& why);

std::string import_trim(const std::string& s);
std::string_view import_trimmed(std::string_view s);  // the same bytes, as a view of s
