// shelfdex-disc build on a large ONIX feed, beside `xmllint --stream` reading the same
// feed: the time per product and the peak memory of each, as separate processes. The feed
// is made when the benchmark starts: the real products of an ONIX 2.1 trade feed repeated
// with distinct ISBN-13s (100,000 and 1,000,000 products), filtered to one disc by one of
// its publishers. Without the real data beside the source tree a made-up product is used.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path WORK = fs::path(SHELFDEX_BINARY_DIR) / "bench-tmp";
const fs::path REAL_FEED = fs::path(SHELFDEX_SOURCE_DIR) / ".." / "shared" / "realdata" / "onix21-yob" / "jul.xml";
constexpr const char* PUBLISHER = "Granta";  // 6 of the feed's 238 products

std::string isbn13(long n) {
  std::string s = "978" + std::to_string(100000000 + n).substr(0, 9);
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (i % 2 ? 3 : 1) * (s[static_cast<size_t>(i)] - '0');
  return s + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The products of the real feed, each without its identifiers (a new one goes in front).
std::vector<std::string> template_products() {
  std::vector<std::string> out;
  std::ifstream in(REAL_FEED, std::ios::binary);
  std::string feed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t at = feed.find("<Product>"); at != std::string::npos; at = feed.find("<Product>", at)) {
    std::size_t end = feed.find("</Product>", at);
    std::string p = feed.substr(at + 9, end - at - 9);
    for (std::size_t id; (id = p.find("<ProductIdentifier>")) != std::string::npos;)
      p.erase(id, p.find("</ProductIdentifier>", id) + 20 - id);
    out.push_back(p);
    at = end;
  }
  if (out.empty())
    out.push_back(
        "<Title><TitleType>01</TitleType><TitleText>A Made-up Book of Some Length</TitleText></Title>"
        "<Contributor><ContributorRole>A01</ContributorRole><PersonNameInverted>Smith, John</PersonNameInverted>"
        "</Contributor><Publisher><PublisherName>Granta</PublisherName></Publisher>"
        "<PublicationDate>20080701</PublicationDate><OtherText><TextTypeCode>01</TextTypeCode><Text>" +
        std::string(3000, 'x') + "</Text></OtherText>");
  return out;
}

fs::path feed_of(long products) {
  fs::path path = WORK / ("feed-" + std::to_string(products) + ".xml");
  if (fs::exists(path)) return path;
  fs::create_directories(WORK);
  static const std::vector<std::string> templates = template_products();
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ONIXMessage>\n<Header><FromCompany>Bench</FromCompany>"
         "</Header>\n";
  for (long i = 0; i < products; ++i)
    out << "<Product><ProductIdentifier><ProductIDType>15</ProductIDType><IDValue>" << isbn13(i)
        << "</IDValue></ProductIdentifier>" << templates[static_cast<size_t>(i) % templates.size()] << "</Product>\n";
  out << "</ONIXMessage>\n";
  return path;
}

struct Run {
  double seconds = 0;
  long peak_kb = 0;
  int status = -1;
};

// Runs a program with its output thrown away; its wall time and peak resident memory.
Run run_child(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  Run r;
  pid_t pid;
  auto start = std::chrono::steady_clock::now();
  if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peak_kb = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&files);
  return r;
}

void measure(benchmark::State& state, const std::vector<std::string>& args, const fs::path& feed, int expected = 0) {
  Run last;
  for (auto _ : state) {
    last = run_child(args);
    if (last.status != expected) {
      state.SkipWithError(("exit status " + std::to_string(last.status) + " from " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(last.seconds);
  }
  const double products = static_cast<double>(state.range(0));
  state.counters["us_per_product"] = last.seconds * 1e6 / products;
  state.counters["peak_MB"] = static_cast<double>(last.peak_kb) / 1024.0;
  state.counters["feed_MB"] = static_cast<double>(fs::file_size(feed)) / (1024.0 * 1024.0);
}

void BM_XmllintStream(benchmark::State& state) {
  fs::path feed = feed_of(state.range(0));
  measure(state, {"xmllint", "--stream", "--noout", feed.string()}, feed);
}

void BM_BuildOneDiscFromFeed(benchmark::State& state) {
  fs::path feed = feed_of(state.range(0));
  measure(state,
          {SHELFDEX_DISC_TOOL, "build", "--out", (WORK / "disc").string(), "--catalogue-only", "--onix", feed.string(),
           "--publisher", PUBLISHER},
          feed);
}

// The same feed with a filter no book passes: the reading alone (the build then stops
// with exit code 1, having written nothing), whose memory must not grow with the feed.
void BM_ReadFeedKeepingNoBook(benchmark::State& state) {
  fs::path feed = feed_of(state.range(0));
  measure(state,
          {SHELFDEX_DISC_TOOL, "build", "--out", (WORK / "disc").string(), "--catalogue-only", "--onix", feed.string(),
           "--publisher", "No Such Publisher"},
          feed, 1);
}

BENCHMARK(BM_XmllintStream)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BuildOneDiscFromFeed)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadFeedKeepingNoBook)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The feeds take gigabytes; they go when the run ends.
const bool cleaned_at_exit = std::atexit([] {
                               std::error_code ec;
                               fs::remove_all(WORK, ec);
                             }) == 0;

}  // namespace

BENCHMARK_MAIN();
