// Opening the program's data files for reading, and the report of one that is damaged.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/error_numbers.h"

// Opens a file to read that must be a regular file of at most max_length bytes. One that
// cannot be opened is fatal error_number; a folder, device or pipe in its place, or a
// file longer than max_length, is fatal error_number with a line that names the file and
// says what is wrong. *length (when given) receives the file's length.
std::FILE* app_open_data_file(const char* path, ErrorNumber error_number, uint64_t max_length = UINT64_MAX,
                              uint64_t* length = nullptr);

// Fatal error_number with the line "  <path> is damaged: <why>." after its text.
[[noreturn]] void app_damaged_file(ErrorNumber error_number, const char* path, const char* why_format, ...)
    __attribute__((format(printf, 3, 4)));
