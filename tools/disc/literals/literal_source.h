// The source of a literal table: one literal a line, "NUMBER VARIANT TEXT", TEXT being
// the rest of the line in UTF-8; blank lines and lines starting with # are comments.
#pragma once

#include <string>
#include <string_view>

// Compiles a source into the bytes of a literal table file (header, index, text area, in
// source order). On a fault returns false with a one-line message in *error (naming the
// line where there is one) and leaves *file untouched.
bool literals_compile(std::string_view source, std::string* file, std::string* error);
