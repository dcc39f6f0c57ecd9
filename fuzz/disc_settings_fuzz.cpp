// SETTINGS.DAT over any bytes: the parser as the program and the disc check use it, and
// the year rules on what it gives. Every kept entry is a known key, once, with a
// terminated value of its bounds; the year base lies in its range; a faultless text
// written out again reads back the same; the Since digits and stored years agree.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "reader_fuzz.h"
#include "settings/disc_settings.h"

namespace {

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

void check_entries(const DiscSettings& s) {
  if (s.count > DISC_SETTINGS_MAX) finding("more entries than the table holds");
  if (s.year_base < YEAR_BASE_MIN || s.year_base > YEAR_BASE_MAX) finding("a year base out of its range");
  for (uint16_t i = 0; i < s.count; ++i) {
    const DiscSetting& e = s.entries[i];
    if (!std::memchr(e.key, 0, sizeof e.key) || !std::memchr(e.value, 0, sizeof e.value))
      finding("an entry without its terminator");
    bool known = false;
    for (const char* k : DISC_SETTING_KEYS) known = known || std::strcmp(k, e.key) == 0;
    if (!known) finding("an unknown key kept");
    for (uint16_t j = 0; j < i; ++j)
      if (std::strcmp(s.entries[j].key, e.key) == 0) finding("a key kept twice");
  }
}

void check_years(const char typed[2]) {
  char comparison[2];
  settings_since_comparison(typed, comparison);
  uint16_t since = settings_since_full_year(typed);
  if (since < DiscSetup.year_base || since > DiscSetup.year_base + 99) finding("a Since year outside the window");
  char stored[2];
  if (settings_stored_year(since, DiscSetup.year_base, stored) && settings_full_year(stored) != since)
    finding("a stored year does not read back as itself");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv,
                                {"YEAR_BASE=1930\n", "# a disc of this century\r\nYEAR_BASE = 1999 \r\n",
                                 "YEAR_BASE=1930\nYEAR_BASE=12\nFAO=x\n=\n\n#\n", "YEAR_BASE=9900",
                                 "CONTACT=Mrs J. Pryce\r\nFAX=01632 960 999\r\nNEWER_KEY=1\r\n"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > DISC_SETTINGS_FILE_MAX + 16) return 0;
  DiscSettings s;
  DiscSettingsFault faults[8];
  int n = settings_parse_disc_settings(reinterpret_cast<const char*>(data), size, &s, faults, 8);
  if (n < 0) finding("a negative number of faults");
  for (int i = 0; i < n && i < 8; ++i)
    if (!std::memchr(faults[i].what, 0, sizeof faults[i].what) || faults[i].line == 0) finding("a fault unnamed");
  check_entries(s);
  if (n == 0) {
    std::string again;
    for (uint16_t i = 0; i < s.count; ++i) again += std::string(s.entries[i].key) + "=" + s.entries[i].value + "\n";
    DiscSettings t;
    if (settings_parse_disc_settings(again.data(), again.size(), &t, nullptr, 0) != 0 || t.count != s.count ||
        t.year_base != s.year_base)
      finding("the settings written out read back otherwise");
  }
  DiscSetup = s;
  const char typed[2] = {static_cast<char>(size ? data[0] : '9'), static_cast<char>(size > 1 ? data[1] : ' ')};
  check_years(typed);
  const char digits[2] = {static_cast<char>('0' + (size ? data[size - 1] : 0) % 10),
                          static_cast<char>('0' + (size ? data[size - 1] / 10 : 0) % 10)};
  check_years(digits);
  return 0;
}
