/*
 * Opens data files under a check of kind and length; each failure goes to app_fatal_error, so a
 * caller gets an open file or no return.
 */
#include "base/data_file.h"

#include <cstdarg>
#include <string>

#include "base/fatal_error.h"
#include "platform/data_file.h"

std::FILE* app_open_data_file(const char* path, ErrorNumber error_number, uint64_t max_length, uint64_t* length) {
  platform::OpenedFile opened = platform::open_regular_file(path);
  // Tested first, so a folder or device gets the line naming it rather than the bare error.
  if (opened.refused) app_damaged_file(error_number, path, "it is %s, not a file", opened.refused);
  if (!opened.file) app_fatal_error(error_number);
  if (opened.length > max_length) {
    std::fclose(opened.file);
    app_damaged_file(error_number, path, "%llu bytes, more than such a file holds (%llu)",
                     static_cast<unsigned long long>(opened.length), static_cast<unsigned long long>(max_length));
  }
  if (length) *length = opened.length;
  return opened.file;
}

void app_damaged_file(ErrorNumber error_number, const char* path, const char* why_format, ...) {
  // vsnprintf cuts a longer reason to 199 characters and still terminates it.
  char why[200];
  va_list args;
  va_start(args, why_format);
  std::vsnprintf(why, sizeof why, why_format, args);
  va_end(args);
  app_fatal_error(error_number, "  %s is damaged: %s.\n", path, why);
}
