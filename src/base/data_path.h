// Where the data files of the disc are read from.
#pragma once

// The drive prefix of the data files: empty, or the root of the disc the program was
// started from ("D:\") when it ran as X:\SHELFDEX.CDR.
extern char DataPrefix[4];

// Sets DataPrefix from the program path: exactly 15 characters whose characters from the
// fourth on are "SHELFDEX.CDR" (case-sensitive) give its first three; anything else
// leaves it empty.
void app_set_data_prefix(const char* program_path);

// The path of a data file: the disc folder of the platform (when one is set) joined with
// '/', then DataPrefix, then the name. Returns one shared buffer that the next call
// overwrites. CUSTOMER.DAT, which lives in the current directory, is not named this way.
const char* app_data_path(const char* file_name);
