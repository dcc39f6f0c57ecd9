/*
 * Reads up to a newline one byte at a time, keeping only what fits the buffer.
 */
#include "util/text_lines.h"

bool util_read_line(std::FILE* file, char* buffer, size_t size) {
  size_t n = 0;
  bool any = false;
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n + 1 < size) buffer[n++] = static_cast<char>(c);
  }
  if (n > 0 && buffer[n - 1] == '\r') --n;
  if (size > 0) buffer[n] = '\0';
  return any;
}
