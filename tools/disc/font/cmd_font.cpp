#include <cstdio>

#include "commands.h"

int disc_font(int, char**) {
  std::fputs("shelfdex-disc: font is not available in this build yet\n", stderr);
  return 2;
}

