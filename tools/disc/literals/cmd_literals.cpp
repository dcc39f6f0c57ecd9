// shelfdex-disc literals SOURCE OUT: compiles a literal source into a literal table file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commands.h"
#include "literal_source.h"

namespace {

constexpr const char* kUsage =
    "usage: shelfdex-disc literals SOURCE OUT\n"
    "  Compiles SOURCE (one literal a line: NUMBER VARIANT TEXT, UTF-8; blank lines and\n"
    "  lines starting with # are comments) into the literal table file OUT.\n";

}  // namespace

// Compiles the whole source in memory before any file is created, so a faulty source leaves OUT as
// it was. Returns 2 for wrong arguments and 1 for a failure to read, compile or write.
int disc_literals(int argc, char** argv) {
  if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const char* source_path = argv[1];
  const char* out_path = argv[2];

  // Binary mode passes the bytes on unchanged; literals_compile drops a carriage return at a
  // line's end itself.
  std::ifstream in(source_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "shelfdex-disc literals: cannot read %s\n", source_path);
    return 1;
  }
  std::ostringstream source;
  source << in.rdbuf();

  std::string file, error;
  if (!literals_compile(source.str(), &file, &error)) {
    std::fprintf(stderr, "shelfdex-disc literals: %s: %s; nothing written\n", source_path, error.c_str());
    return 1;
  }

  // Written beside the target and renamed over it, so a failed write leaves no half file.
  std::string temp = std::string(out_path) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // Flushing brings out a write error, such as a full disk, before the rename. The test also
    // catches a file that never opened, since the stream stays failed.
    if (!out.flush()) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      std::fprintf(stderr, "shelfdex-disc literals: cannot write %s\n", out_path);
      return 1;
    }
  }
  // The block above has closed the stream, so a complete file is renamed.
  std::error_code ec;
  std::filesystem::rename(temp, out_path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    std::fprintf(stderr, "shelfdex-disc literals: cannot write %s\n", out_path);
    return 1;
  }
  return 0;
}
