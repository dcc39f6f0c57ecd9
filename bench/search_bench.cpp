// search_run on the largest disc the format holds (and on the goodbooks disc when the
// real data lies beside the source tree), side by side with SQLite FTS5 over the same
// keys and with the search as designed (linear-scan joins, a record read per book for the
// year filter). Every query's result is checked against both before anything is timed;
// then each engine answers every query of a kind, a few rounds over, each call timed on
// its own, and the table gives the median and the 99th percentile per kind (the middle
// figure of a few repetitions of all that).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>
#include <unistd.h>

#include "catalogue/book_years.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "designed_search.h"
#include "fts_baseline.h"
#include "largest_disc.h"
#include "one_pass_floor.h"
#include "platform/headless/headless_machine.h"
#include "platform/machine.h"
#include "query_kinds.h"
#include "search/result_lists.h"
#include "search/search.h"

namespace {

namespace fs = std::filesystem;
using Books = std::vector<BookNo>;

constexpr size_t kQueriesPerKind = 200;
constexpr int kRounds = 5;
// Queries an engine answers in its turn.
constexpr size_t kBlock = 10;
// Each kind is timed this many times over; the table gives the middle figure of them, so
// that a spell of other work on the machine in one of them does not make the figure.
constexpr int kRepetitions = 5;
// The designed joins cost the product of the lengths: a one-letter wildcard takes a good
// part of a second, so that engine answers fewer of each kind, once.
constexpr size_t kDesignedQueries = 40;
// First searches timed per kind, each on the disc opened afresh.
constexpr size_t kFirstSearches = 20;

// The books found as search_run hands them back: its own list (valid until the next
// search), not a copy, so that its timings hold no more than the floor's do.
std::span<const BookNo> search_run_list(const SearchCriteria& c) {
  BookNo* list = nullptr;
  uint16_t count = 0;
  SearchOutcome outcome = SearchOutcome::FOUND;
  search_run(&c, &list, &count, &outcome);
  if (outcome != SearchOutcome::FOUND) return {};
  return {list, count};
}

Books search(const SearchCriteria& c) {
  std::span<const BookNo> found = search_run_list(c);
  return Books(found.begin(), found.end());
}

Books sorted(Books b) {
  std::sort(b.begin(), b.end());
  return b;
}

// The q quantile of the figures (0.5 the middle one, 1 the highest); 0 for none.
double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}
double middle(const std::vector<double>& v) { return quantile(v, 0.5); }

struct Timing {
  std::vector<double> us;  // one a call
  double at(double q) const { return quantile(us, q); }
};

// One figure of each repetition.
struct Figures {
  std::vector<double> median, p99;
};

// Repetition by repetition, a's figure over b's.
std::vector<double> over(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) r.push_back(a[i] / b[i]);
  return r;
}

struct Engine {
  const char* name;
  std::function<size_t(size_t kind, size_t query)> run;  // books found
  size_t queries, rounds;
};

// Builds the disc, opens it as start-up does, and returns its BOOK.DAT.
std::string open_disc(const fs::path& dir, const BenchCatalogue& c) {
  std::string book_dat = write_bench_disc(dir, c);
  platform::set_data_directory(dir.string());
  db_open_files();
  db_load_index_directory();
  return book_dat;
}

void print_fill() {
  uint16_t largest[3] = {};
  const IndexBucket* kinds[3] = {IndexDir.surname, IndexDir.title, IndexDir.series};
  for (int k = 0; k < 3; ++k)
    for (int b = 0; b < KEYWORD_BUCKET_COUNT; ++b) largest[k] = std::max(largest[k], kinds[k][b].size);
  uint16_t isbn = 0;
  for (const auto& b : IndexDir.isbn) isbn = std::max(isbn, b.size);
  std::printf("largest buckets (bytes): surname %u, title %u, series %u, ISBN %u; %u subjects\n", largest[0],
              largest[1], largest[2], isbn, IndexDir.subject_count);
}

// Every query answered alike: search_run's list exactly as the designed search's, and
// the same set as SQLite's. Returns the number that differ.
int check(const std::vector<QueryKind>& kinds, FtsBaseline& fts, OnePassFloor& floor,
          const std::vector<std::vector<OnePassFloor::Plan>>& plans) {
  int wrong = 0;
  for (size_t k = 0; k < kinds.size(); ++k)
    for (size_t q = 0; q < kinds[k].queries.size(); ++q) {
      const SearchCriteria& c = kinds[k].queries[q];
      Books ours = search(c);
      bool designed_ok = q >= kDesignedQueries || designed_search(c) == ours;
      bool fts_ok = sorted(ours) == fts.run(fts.query_for(c));
      floor.run(plans[k][q]);
      bool floor_ok = floor.books() == ours;
      if (designed_ok && fts_ok && floor_ok) continue;
      if (++wrong <= 5)
        std::fprintf(stderr, "%s query %zu: search_run differs from %s\n", kinds[k].name.c_str(), q,
                     !designed_ok ? "the designed search"
                     : !fts_ok    ? "FTS5"
                                  : "the one-pass floor");
    }
  return wrong;
}

void reopen() {
  db_free_index_memory();
  db_close_files();
  db_open_files();
  db_load_index_directory();
}

// Each kind's first search after opening: the disc opened afresh before each of the first
// queries (the files stay in the page cache), so that every one pays its bucket reads. A
// cold one pays the years its year filter needs too; the other comes after the years were
// read ahead, as the program does while it waits for the key that starts the search.
struct FirstSearches {
  std::vector<Timing> cold, after_read_ahead;
  Timing read_ahead;  // the read itself
};

double us_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e6;
}

FirstSearches first_searches(const std::vector<QueryKind>& kinds) {
  FirstSearches first{std::vector<Timing>(kinds.size()), std::vector<Timing>(kinds.size()), {}};
  for (size_t k = 0; k < kinds.size(); ++k)
    for (size_t q = 0; q < std::min(kFirstSearches, kinds[k].queries.size()); ++q) {
      reopen();
      auto start = std::chrono::steady_clock::now();
      search_run_list(kinds[k].queries[q]);
      first.cold[k].us.push_back(us_since(start));
      reopen();
      start = std::chrono::steady_clock::now();
      if (!db_read_years_ahead()) {
        std::fprintf(stderr, "the years could not be read ahead\n");
        std::exit(1);
      }
      first.read_ahead.us.push_back(us_since(start));
      start = std::chrono::steady_clock::now();
      search_run_list(kinds[k].queries[q]);
      first.after_read_ahead[k].us.push_back(us_since(start));
    }
  reopen();
  return first;
}

void bench_catalogue(const BenchCatalogue& c) {
  fs::path dir = fs::temp_directory_path() / ("shelfdex-search-bench-" + std::to_string(getpid()));
  std::string book_dat = open_disc(dir, c);
  std::printf("\n== %s\n", c.name.c_str());
  print_fill();
  FtsBaseline fts(book_dat);
  std::vector<QueryKind> kinds = query_kinds(book_dat, kQueriesPerKind);
  std::vector<std::vector<FtsBaseline::Query>> fts_queries(kinds.size());
  for (size_t k = 0; k < kinds.size(); ++k)
    for (const auto& q : kinds[k].queries) fts_queries[k].push_back(fts.query_for(q));
  FirstSearches first = first_searches(kinds);
  OnePassFloor floor(book_dat, bench_read_file(dir / "ISBN.IND"));
  std::vector<std::vector<OnePassFloor::Plan>> plans(kinds.size());
  for (size_t k = 0; k < kinds.size(); ++k)
    for (const auto& q : kinds[k].queries) plans[k].push_back(floor.plan(q));
  if (int wrong = check(kinds, fts, floor, plans)) {
    std::fprintf(stderr, "%d queries answered differently: no timings\n", wrong);
    std::exit(1);
  }
  std::printf(
      "results checked: every query gives search_run's list, the same set in FTS5 and the same list in the "
      "designed search and the one-pass floor\n");

  // clang-format off
  const Engine engines[] = {
      {"search_run", [&](size_t k, size_t q) { return search_run_list(kinds[k].queries[q]).size(); }, kQueriesPerKind, kRounds},
      {"FTS5", [&](size_t k, size_t q) { return fts.run(fts_queries[k][q]).size(); }, kQueriesPerKind, kRounds},
      {"designed", [&](size_t k, size_t q) { return designed_search(kinds[k].queries[q]).size(); }, kDesignedQueries, 1},
      {"floor", [&](size_t k, size_t q) { return floor.run(plans[k][q]); }, kQueriesPerKind, kRounds},
  };
  // clang-format on
  constexpr size_t kEngines = std::size(engines);
  std::map<std::pair<size_t, size_t>, Timing> timings;  // of the repetition under way
  std::map<std::pair<size_t, size_t>, Figures> figures;
  std::vector<double> found(kinds.size());
  // Times every engine on kind k; returns the seconds timed.
  auto time_in_turns = [&](size_t k) {
    double total = 0;
    size_t rounds = 0;
    for (const Engine& engine : engines) rounds = std::max(rounds, engine.rounds);
    auto answered = [&](const Engine& engine) { return std::min(engine.queries, kinds[k].queries.size()); };
    // No allocation between the calls timed: a growing vector's copies would land in the
    // next call's time.
    for (size_t e = 0; e < kEngines; ++e) {
      timings[{k, e}].us.clear();
      timings[{k, e}].us.reserve(answered(engines[e]) * engines[e].rounds);
    }
    // The engines take turns, a block of queries each, so that a spell of other work on
    // the machine falls on all of them alike rather than on one engine's runs: a round of
    // all the queries of a fast engine lasts microseconds, and one spell could cover it.
    size_t books = 0;
    for (size_t round = 0; round < rounds; ++round)
      for (size_t from = 0; from < kinds[k].queries.size(); from += kBlock)
        for (size_t e = 0; e < kEngines; ++e) {
          const Engine& engine = engines[e];
          const size_t to = std::min(from + kBlock, answered(engine));
          if (round >= engine.rounds || from >= to) continue;
          // Over the block twice in one loop, the first pass untimed: the buckets kept,
          // SQLite's pages cached, and the first timed calls finding the caches as the
          // later ones do, not as the engine timed before left them. One loop, so that
          // its first timed call also finds the call's jumps as its later ones do.
          Timing& t = timings[{k, e}];
          const size_t n = to - from;
          for (size_t i = 0; i < 2 * n; ++i) {
            const size_t q = from + (i < n ? i : i - n);
            auto start = std::chrono::steady_clock::now();
            size_t got = engine.run(k, q);
            auto end = std::chrono::steady_clock::now();
            if (i < n) continue;
            double s = std::chrono::duration<double>(end - start).count();
            total += s;
            t.us.push_back(s * 1e6);
            if (e == 0) books += got;
          }
        }
    found[k] = static_cast<double>(books) / static_cast<double>(timings[{k, 0}].us.size());
    return total;
  };
  for (size_t k = 0; k < kinds.size(); ++k) {
    std::string name = c.name.substr(0, c.name.find(' ')) + "/" + kinds[k].name;
    benchmark::RegisterBenchmark(name.c_str(),
                                 [&, k](benchmark::State& state) {
                                   for (auto _ : state) state.SetIterationTime(time_in_turns(k));
                                   for (size_t e = 0; e < kEngines; ++e) {
                                     Figures& f = figures[{k, e}];
                                     f.median.push_back(timings[{k, e}].at(0.5));
                                     f.p99.push_back(timings[{k, e}].at(0.99));
                                     state.counters[std::string(engines[e].name) + "_median_us"] = f.median.back();
                                     state.counters[std::string(engines[e].name) + "_p99_us"] = f.p99.back();
                                   }
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::ConsoleReporter reporter;  // one a run: the library's own does not outlast its first
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::ClearRegisteredBenchmarks();

  std::printf(
      "\n%s: times in microseconds; ratios ours / theirs (below 1: search_run is faster); each figure the middle "
      "one of %d repetitions, a ratio the middle one of the repetitions' own\n",
      c.name.c_str(), kRepetitions);
  std::printf(
      "| query kind | books found (mean) | search_run median | p99 | one-pass floor median | p99 | ÷ floor (median) |"
      " ÷ floor (p99) | ÷ floor (p99) lowest-highest | FTS5 median | p99 | ÷ FTS5 (median) | ÷ FTS5 (p99) |"
      " designed median | p99 | first search median | max | cold first search median | max |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (size_t k = 0; k < kinds.size(); ++k) {
    if (figures[{k, 0}].median.empty()) continue;  // left out by --benchmark_filter
    const Figures &ours = figures[{k, 0}], &theirs = figures[{k, 1}], &designed = figures[{k, 2}],
                  &lower = figures[{k, 3}];
    std::vector<double> p99_ratios = over(ours.p99, lower.p99);
    std::printf(
        "| %s%s | %.0f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f-%.2f | %.1f | %.1f | %.2f | %.2f | %.1f | "
        "%.1f | %.0f | %.0f | %.0f | %.0f |\n",
        kinds[k].name.c_str(), k == 0 ? " (FTS5 column: a B-tree)" : "", found[k], middle(ours.median),
        middle(ours.p99), middle(lower.median), middle(lower.p99), middle(over(ours.median, lower.median)),
        middle(p99_ratios), quantile(p99_ratios, 0), quantile(p99_ratios, 1), middle(theirs.median), middle(theirs.p99),
        middle(over(ours.median, theirs.median)), middle(over(ours.p99, theirs.p99)), middle(designed.median),
        middle(designed.p99), first.after_read_ahead[k].at(0.5), first.after_read_ahead[k].at(1.0),
        first.cold[k].at(0.5), first.cold[k].at(1.0));
  }
  std::printf(
      "first search: after the years were read ahead; cold: without. The read ahead itself: median %.0f, "
      "max %.0f (%zu reads)\n",
      first.read_ahead.at(0.5), first.read_ahead.at(1.0), first.read_ahead.us.size());
  std::printf("\nqueries (one example a kind):\n");
  for (const auto& k : kinds) std::printf("  %-22s %s\n", k.name.c_str(), k.example.c_str());
  std::fflush(stdout);

  search_free_lists();
  db_free_index_memory();
  db_close_files();
  platform::set_data_directory("");
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  platform::install_headless();
  bench_catalogue(largest_catalogue());
  BenchCatalogue goodbooks;
  if (goodbooks_catalogue(goodbooks))
    bench_catalogue(goodbooks);
  else
    std::printf("\ngoodbooks disc skipped: no real data beside the source tree\n");
  benchmark::Shutdown();
  return 0;
}
