/*
 * Each command ignores its arguments, says on stderr that it is unavailable in this build, and
 * returns 2.
 */
#include <cstdio>

#include "commands.h"

int disc_check(int, char**) {
  std::fputs("shelfdex-disc: check is not available in this build yet\n", stderr);
  return 2;
}

int disc_search(int, char**) {
  std::fputs("shelfdex-disc: search is not available in this build yet\n", stderr);
  return 2;
}

int disc_dump(int, char**) {
  std::fputs("shelfdex-disc: dump is not available in this build yet\n", stderr);
  return 2;
}

