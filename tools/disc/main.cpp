#include <cstdio>
#include <cstring>

#include "commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(int, char**);
  const char* summary;
};

constexpr Command kCommands[] = {
    {"build", disc_build, "build the catalogue files of a disc from a CSV catalogue or an ONIX feed"},
    {"check", disc_check, "verify a disc's files and say what is wrong, where"},
    {"search", disc_search, "run one search on a disc and print the books found"},
    {"dump", disc_dump, "print book records as readable text"},
    {"font", disc_font, "make a font file from a TrueType/OpenType or PSF console font"},
    {"image", disc_image, "turn a PNG picture into an image file, or an image file back into PNG"},
    {"literals", disc_literals, "compile a literal-table source into LITERALS.LIT"},
};

void usage(FILE* out) {
  std::fputs("usage: shelfdex-disc COMMAND [ARGS...]   (shelfdex-disc COMMAND --help for its options)\n\n", out);
  for (const auto& c : kCommands) std::fprintf(out, "  %-9s %s\n", c.name, c.summary);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    usage(stderr);
    return 2;
  }
  if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    usage(stdout);
    return 0;
  }
  for (const auto& c : kCommands)
    if (!std::strcmp(argv[1], c.name)) return c.run(argc - 1, argv + 1);
  std::fprintf(stderr, "shelfdex-disc: unknown command '%s'\n", argv[1]);
  usage(stderr);
  return 2;
}
