#include <cstdio>

#include "commands.h"

int disc_literals(int, char**) {
  std::fputs("shelfdex-disc: literals is not available in this build yet\n", stderr);
  return 2;
}

