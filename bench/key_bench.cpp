// From a key to the finished frame on the largest disc: the program runs headless through
// its own loop on the largest catalogue with the demo disc's texts, fonts and pictures,
// typed a round of searches, lists and details many times over. Keys come as a person types
// them: each once the program waits for a key with nothing typed ahead, after the work it
// leaves for such a wait (the years, read while the logo waits). A key is timed from the
// moment it is typed to the program's next wait for a key, by which the frame it makes is
// drawn; that wait's idle work is timed apart. The first round pays what is done once (the
// first searches, the first pictures); the later rounds show every key as it costs from
// then on.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "catalogue/catalogue_files.h"
#include "largest_disc.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/key_script.h"
#include "platform/key_codes.h"
#include "shell/app.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 30;

struct Step {
  const char* what;
  const char* keys;  // key script
};

// One round, from the main menu back to it: a subject with a year (a long list), moves in
// the list, the details and back, then a surname, a title wildcard, and an author with a
// title word and a year (a short list).
constexpr Step kRound[] = {
    {"main menu F2: the search form", "F2"},
    {"Tab to the subject", "TAB TAB TAB TAB TAB"},
    {"a letter: the subject list", "\"f\""},
    {"Enter: the subject chosen", "ENTER"},
    {"Tab to the year", "TAB"},
    {"a digit typed", "\"8\" \"3\""},
    {"F2: subject + year, to the list", "F2"},
    {"Down in the list", "DOWN DOWN"},
    {"PgDn in the list", "PGDN"},
    {"End of the list", "END"},
    {"Home of the list", "HOME"},
    {"Enter: the book's details", "ENTER"},
    {"Right: the next book's details", "RIGHT"},
    {"Esc: back to the list", "ESC"},
    {"Esc: back to the criteria", "ESC"},
    {"F10: the main menu", "F10"},
    {"main menu F2: the search form", "F2"},
    {"a letter typed", "\"d\" \"a\" \"v\" \"i\" \"e\" \"s\""},
    {"F2: one surname, to the list", "F2"},
    {"Esc: back to the criteria", "ESC"},
    {"F10: the main menu", "F10"},
    {"main menu F2: the search form", "F2"},
    {"Tab to the title", "TAB TAB TAB"},
    {"a letter typed", "\"s\" \"*\""},
    {"F2: title wildcard, to the list", "F2"},
    {"Esc: back to the criteria", "ESC"},
    {"F10: the main menu", "F10"},
    {"main menu F2: the search form", "F2"},
    {"a letter typed", "\"r\" \"i\" \"c\" \"h\" \"a\" \"r\" \"d\" \"s\" \"o\" \"n\""},
    {"Tab to the title", "TAB TAB TAB"},
    {"a letter typed", "\"c\" \"i\" \"t\" \"y\""},
    {"Tab to the year", "TAB TAB TAB TAB"},
    {"a digit typed", "\"9\" \"2\""},
    {"F2: author + title + year, to the list", "F2"},
    {"Esc: back to the criteria", "ESC"},
    {"F10: the main menu", "F10"},
};

constexpr size_t kFirstYearSearch = 6;  // in kRound
static_assert(std::string_view(kRound[kFirstYearSearch].what) == "F2: subject + year, to the list");

struct Key {
  int code;
  size_t step;  // in kRound
  int round;    // 0: leaving the logo
};

struct Run {
  std::vector<Key> keys;
  size_t next = 0;
  Clock::time_point typed;
  bool waiting = false;  // the program has reached its wait for the next key
  Clock::time_point waited;
  std::vector<double> us;       // a key
  std::vector<double> idle_us;  // the idle work of a wait after a key
  bool cold = false;
  fs::path dir;
};

std::vector<int> codes(const char* script) {
  auto parsed = platform::parse_key_script(script);
  if (!parsed.ok()) {
    std::fprintf(stderr, "key_bench: %s: %s\n", script, parsed.error.c_str());
    std::exit(1);
  }
  std::vector<int> out;
  for (const auto& s : parsed.steps) out.push_back(s.key_code);
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void report(const Run& run) {
  std::printf("%s\n", run.cold ? "cold: the years not read ahead" : "the years read ahead as the program waits");
  std::printf("key to finished frame, microseconds (first round; later rounds: median and maximum of %d)\n",
              kRounds - 1);
  std::printf("| key | first round | later median | later max | later keys over 1 ms |\n|---|---|---|---|---|\n");
  double worst_first = 0, worst_later = 0;
  for (size_t s = 0; s < std::size(kRound); ++s) {
    std::vector<double> first, later;
    for (size_t k = 0; k < run.us.size(); ++k) {
      if (run.keys[k].step != s || run.keys[k].round == 0) continue;
      (run.keys[k].round == 1 ? first : later).push_back(run.us[k]);
    }
    double f = first.empty() ? 0 : *std::max_element(first.begin(), first.end());
    double l = later.empty() ? 0 : *std::max_element(later.begin(), later.end());
    worst_first = std::max(worst_first, f);
    worst_later = std::max(worst_later, l);
    auto over = std::count_if(later.begin(), later.end(), [](double us) { return us > 1000; });
    std::printf("| %s | %.0f | %.0f | %.0f | %zd of %zu |\n", kRound[s].what, f, median(later), l, over, later.size());
  }
  std::printf("slowest key: %.0f us in the first round, %.0f us later\n", worst_first, worst_later);
  double first_year = 0, slowest_other = 0;  // in the first round
  for (size_t k = 0; k < run.us.size(); ++k) {
    if (run.keys[k].round != 1) continue;
    double& slot = run.keys[k].step == kFirstYearSearch ? first_year : slowest_other;
    slot = std::max(slot, run.us[k]);
  }
  std::printf("the first search with a year: %.0f us; the slowest other key of the first round: %.0f us\n", first_year,
              slowest_other);
  std::printf("idle work at the waits after the keys: at most %.1f us\n",
              run.idle_us.empty() ? 0 : *std::max_element(run.idle_us.begin(), run.idle_us.end()));
  std::fflush(stdout);
}

}  // namespace

// --cold: the years are not read ahead, so the first search with a year reads them itself.
int main(int argc, char** args) {
  fs::path disc = fs::path(SHELFDEX_BINARY_DIR) / "disc";
  if (!fs::exists(disc / "TOPLEFT.QRV")) {
    std::fprintf(stderr, "key_bench: the demo disc is not built at %s (target disc)\n", disc.c_str());
    return 1;
  }
  auto run = std::make_shared<Run>();
  run->cold = argc > 1 && std::string_view(args[1]) == "--cold";
  run->dir = fs::temp_directory_path() / ("shelfdex-key-bench-" + std::to_string(getpid()));
  fs::path largest = run->dir / "disc";
  fs::create_directories(largest);
  BenchCatalogue c = largest_catalogue();
  BuildReport built;
  if (!build_write_catalogue(largest, c.books, c.subjects, built)) {
    std::fprintf(stderr, "key_bench: cannot build the largest disc: %s\n", built.error.c_str());
    return 1;
  }
  for (const char* file : {"TEXT.TXT", "LITERALS.LIT", "PARAMS.DAT", "LOGO.QRV", "TOPLEFT.QRV", "HELVB.28P",
                           "HELVB.22P", "DIALOG.16P", "DIALOG.13P", "TIMES.73P", "8X14.14N"})
    fs::copy_file(disc / file, largest / file);
  fs::create_directories(run->dir / "home");
  fs::current_path(run->dir / "home");  // the customer file lives here

  run->keys.push_back({codes("\"x\"")[0], 0, 0});  // past the logo
  for (int r = 1; r <= kRounds; ++r)
    for (size_t s = 0; s < std::size(kRound); ++s)
      for (int code : codes(kRound[s].keys)) run->keys.push_back({code, s, r});

  platform::HeadlessMachine& m = platform::install_headless();
  m.captured_console().echo = false;
  platform::HeadlessKeyboard& kb = m.headless_keyboard();
  kb.refill = [run, &kb] {
    Clock::time_point now = Clock::now();
    if (run->next == 0) {
      // Start-up has set the program's idle task, and it has run once, as the logo waits:
      // from here on each wait notes when it began before the task runs. Cold, the files
      // are opened again, which drops what the task kept, and the task runs no more.
      std::function<void()> task = platform::key_wait_idle_task();
      if (run->cold) {
        db_close_files();
        db_open_files();
        task = nullptr;
      }
      platform::set_key_wait_idle_task([run, task] {
        run->waiting = true;
        run->waited = Clock::now();
        if (task) task();
        run->idle_us.push_back(std::chrono::duration<double>(Clock::now() - run->waited).count() * 1e6);
      });
    }
    Clock::time_point frame_done = run->waiting ? run->waited : now;
    run->waiting = false;
    if (run->next > 0) run->us.push_back(std::chrono::duration<double>(frame_done - run->typed).count() * 1e6);
    if (run->next == run->keys.size()) return;
    kb.push_key(run->keys[run->next++].code);
    run->typed = Clock::now();
  };
  kb.on_exhausted = [run] {
    report(*run);
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(run->dir, ec);
  };
  platform::set_data_directory(largest.string());
  char program[] = "shelfdex";
  char* argv[] = {program, nullptr};
  app_main(1, argv);
}
