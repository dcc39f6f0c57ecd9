// Reading the lines of the program's small text files (also the help text's).
#pragma once

#include <cstddef>
#include <cstdio>

// Reads one line into buffer (size bytes, terminated): its line end (LF, or CR LF as a
// PC writes it) is removed, and characters beyond size - 1 are read and dropped, so an
// over-long line never spills into the next one. False at the end of the file when no
// character was read.
bool util_read_line(std::FILE* file, char* buffer, size_t size);
