/*
 * Trims the padding off CP437 fields for display as UTF-8, and folds typed UTF-8 into upper-case
 * CP437, where only a..z change.
 */
#include "inspect_text.h"

#include "platform/cp437.h"

std::string inspect_field_text(const char* field, std::size_t width) {
  while (width > 0 && field[width - 1] == ' ') --width;
  return platform::cp437_to_utf8(std::string_view(field, width));
}

std::string inspect_typed_text(const std::string& utf8) {
  std::string text = platform::utf8_to_cp437(utf8);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}
