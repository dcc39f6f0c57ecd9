// Writes the largest catalogue disc into a folder with queries.txt beside its files: the
// search benchmark's query kinds, one criteria record a line, so that the native and the
// WebAssembly search drivers answer the very same queries.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
  std::string book_dat = write_bench_disc(dir, c);
  std::ofstream out(dir / "queries.txt");
  write_search_queries(out, query_kinds(book_dat, std::stoul(argv[2])));
  std::printf("%s: %zu books in %s\n", c.name.c_str(), c.books.size(), dir.c_str());
  return out ? 0 : 1;
}
