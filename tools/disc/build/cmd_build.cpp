#include <cstdio>

#include "commands.h"

int disc_build(int, char**) {
  std::fputs("shelfdex-disc: build is not available in this build yet\n", stderr);
  return 2;
}

