/*
 * Builds data file paths from the platform's folder, the DataPrefix taken once from the program
 * path, and the file name.
 */
#include "base/data_path.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/machine.h"

char DataPrefix[4] = "";

namespace {

constexpr size_t kProgramPathLength = 15;
constexpr const char* kDiscProgramName = "SHELFDEX.CDR";
constexpr size_t kPrefixLength = 3;

// Room for any folder the launcher is given, then prefix and an 8.3 name.
char path_buffer[4096 + 16];

}  // namespace

void app_set_data_prefix(const char* program_path) {
  // Cleared first, so each early return below leaves the prefix empty.
  DataPrefix[0] = '\0';
  // 3 characters of prefix and 12 of name make 15, which also keeps the comparison below inside
  // the string.
  if (!program_path || std::strlen(program_path) != kProgramPathLength) return;
  if (std::strcmp(program_path + kPrefixLength, kDiscProgramName) != 0) return;
  std::memcpy(DataPrefix, program_path, kPrefixLength);
  DataPrefix[kPrefixLength] = '\0';
}

const char* app_data_path(const char* file_name) {
  const std::string& dir = platform::data_directory();
  const char* separator = dir.empty() || dir.back() == '/' ? "" : "/";
  std::snprintf(path_buffer, sizeof path_buffer, "%s%s%s%s", dir.c_str(), separator, DataPrefix, file_name);
  return path_buffer;
}
