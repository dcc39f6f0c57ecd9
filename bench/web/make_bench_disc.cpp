// Writes the largest catalogue disc into a folder with queries.txt beside its files: the
// search benchmark's query kinds, one criteria record a line, so that the native and the
// WebAssembly search drivers answer the very same queries.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "largest_disc.h"
#include "query_kinds.h"
#include "search_queries_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DIR QUERIES_PER_KIND\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir = argv[1];
  BenchCatalogue c = largest_catalogue();
  BuildReport report;
  if (!build_write_catalogue(dir, c.books, c.subjects, report)) {
    std::fprintf(stderr, "cannot build the %s: %s\n", c.name.c_str(), report.error.c_str());
    return 1;
  }
  std::ifstream in(dir / "BOOK.DAT", std::ios::binary);
  std::ostringstream book_dat;
  book_dat << in.rdbuf();
  std::ofstream out(dir / "queries.txt");
  write_search_queries(out, query_kinds(book_dat.str(), std::stoul(argv[2])));
  std::printf("%s: %zu books in %s\n", c.name.c_str(), c.books.size(), dir.c_str());
  return out ? 0 : 1;
}
