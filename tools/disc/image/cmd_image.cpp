#include <cstdio>

#include "commands.h"

int disc_image(int, char**) {
  std::fputs("shelfdex-disc: image is not available in this build yet\n", stderr);
  return 2;
}

