// The launcher (placeholder until the backends are in).
#include <cstdio>

int main() {
  std::fputs("shelfdex: the launcher is not built yet\n", stderr);
  return 2;
}
