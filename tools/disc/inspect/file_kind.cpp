/*
 * Judges a path by its status alone, without opening it, and returns the reason as text.
 */
#include "file_kind.h"

namespace fs = std::filesystem;

std::string inspect_not_a_file(const fs::file_status& st) {
  if (fs::is_directory(st)) return "a folder, not a file; the program cannot read it";
  if (!fs::is_regular_file(st)) return "not a regular file (a device, a pipe or a socket), which has no end to read to";
  return "";
}
