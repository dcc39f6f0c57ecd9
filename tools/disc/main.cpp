/*
 * Runs the subcommand named by the first argument and returns its result as the exit code. One
 * table serves both the dispatch and the usage listing, so an entry added there shows up in both.
 * The options --help, -h and --version are answered before the table is searched.
 */
#include <cstdio>
#include <cstring>

#include "base/app_globals.h"
#include "commands.h"

namespace {

struct Command {
  const char* name;
  int (*run)(int, char**);
  const char* summary;
};

constexpr Command kCommands[] = {
    {"build", disc_build, "build a disc the program runs on from a CSV catalogue or ONIX feeds"},
    {"check", disc_check, "verify that a disc is complete and runnable, and say what is wrong, where"},
    {"search", disc_search, "run one search on a disc and print the books found"},
    {"dump", disc_dump, "print book records as readable text"},
    {"font", disc_font, "make a font file from a TrueType/OpenType or PSF console font"},
    {"image", disc_image, "turn a PNG picture into an image file, or an image file back into PNG"},
    {"literals", disc_literals, "compile a literal-table source into LITERALS.LIT"},
    {"web", disc_web, "make a static web site that runs the program on a disc in a browser"},
};

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake.
void usage(FILE* out) {
  std::fputs(
      "usage: shelfdex-disc COMMAND [ARGS...]   (shelfdex-disc COMMAND --help for its options)\n"
      "       shelfdex-disc --version\n\n",
      out);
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
  if (!std::strcmp(argv[1], "--version")) {
    // The data version is what the program compares with the first bytes of AZ09.IND.
    std::printf("shelfdex-disc %.4s, making discs of data version %.4s for Velkenbrook Shelfdex %s\n", APP_VERSION,
                APP_VERSION, APP_VERSION);
    return 0;
  }
  // Shifting by one makes the command's name its argv[0]. "shelfdex-disc literals a b" has argc 4
  // here and reaches disc_literals with 3, the count it tests for.
  for (const auto& c : kCommands)
    if (!std::strcmp(argv[1], c.name)) return c.run(argc - 1, argv + 1);
  std::fprintf(stderr, "shelfdex-disc: unknown command '%s'\n", argv[1]);
  usage(stderr);
  return 2;
}
