// Text between the terminal (UTF-8) and the program's fields (CP437, space-padded).
#pragma once

#include <cstddef>
#include <string>

// A field less its trailing spaces, as UTF-8.
std::string inspect_field_text(const char* field, std::size_t width);

// Typed text as the field editor would leave it: CP437, a..z folded to A..Z.
std::string inspect_typed_text(const std::string& utf8);
