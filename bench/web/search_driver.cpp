// The program's search on a disc, answering the queries of queries.txt: the same source
// built natively and with Emscripten (run under node), so that one run of the web
// benchmark sets the two side by side. Each query kind is answered once to warm the
// buckets, then ROUNDS times with every call timed on its own; a line per kind gives the
// median and 99th percentile in microseconds and a checksum of the books found, which
// must be the same for both builds.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "platform/machine.h"
#include "search/search.h"
#include "search_queries_file.h"

namespace {

double at(std::vector<double> us, double q) {
  std::sort(us.begin(), us.end());
  return us[std::min(us.size() - 1, static_cast<size_t>(q * static_cast<double>(us.size())))];
}

// The books found, folded into one number.
uint64_t run(const SearchCriteria& c) {
  BookNo* list = nullptr;
  uint16_t count = 0;
  SearchOutcome outcome = SearchOutcome::FOUND;
  search_run(&c, &list, &count, &outcome);
  uint64_t sum = count;
  if (outcome == SearchOutcome::FOUND)
    for (uint16_t i = 0; i < count; ++i) sum = sum * 31 + list[i];
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DISC ROUNDS\n", argv[0]);
    return 2;
  }
  std::string disc = argv[1];
  int rounds = std::stoi(argv[2]);
  std::ifstream in(disc + "/queries.txt");
  std::vector<QueryOfKind> queries = read_search_queries(in);
  if (queries.empty()) {
    std::fprintf(stderr, "no queries in %s/queries.txt\n", disc.c_str());
    return 1;
  }
  platform::set_data_directory(disc);
  db_open_files();
  db_load_index_directory();

  std::vector<std::string> order;
  std::map<std::string, std::vector<const SearchCriteria*>> kinds;
  for (const auto& q : queries) {
    if (!kinds.count(q.kind)) order.push_back(q.kind);
    kinds[q.kind].push_back(&q.criteria);
  }
  for (const auto& name : order) {
    uint64_t checksum = 0;
    for (const SearchCriteria* c : kinds[name]) checksum = checksum * 7 + run(*c);
    std::vector<double> us;
    for (int r = 0; r < rounds; ++r)
      for (const SearchCriteria* c : kinds[name]) {
        auto start = std::chrono::steady_clock::now();
        run(*c);
        us.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e6);
      }
    std::printf("%s\t%.2f\t%.2f\t%llu\n", name.c_str(), at(us, 0.5), at(us, 0.99),
                static_cast<unsigned long long>(checksum));
  }
  return 0;
}
