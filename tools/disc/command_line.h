// What every subcommand says on a usage error or a failure, and how it reads numbers.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

// "shelfdex-disc COMMAND: MESSAGE", then the command's usage; exit code 2.
inline int disc_usage_error(const char* command, const std::string& message, const char* usage) {
  std::fprintf(stderr, "shelfdex-disc %s: %s\n%s", command, message.c_str(), usage);
  return 2;
}

// "shelfdex-disc COMMAND: MESSAGE"; exit code 1.
inline int disc_failure(const char* command, const std::string& message) {
  std::fprintf(stderr, "shelfdex-disc %s: %s\n", command, message.c_str());
  return 1;
}

// The whole text as a number in [low, high]; base 0 also takes 0x and 0 prefixes.
inline bool disc_parse_long(const std::string& text, long low, long high, long& value, int base = 10) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text.c_str(), &end, base);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  value = v;
  return true;
}
