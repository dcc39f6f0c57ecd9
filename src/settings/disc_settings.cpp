/*
 * Turns a text of KEY=VALUE lines into a DiscSettings table and converts years between their full
 * and two-digit forms with a year base. The text is cut into lines that go in turn to a Parser,
 * which stores a good line as an entry and counts a bad one as a fault. Callers differ in what
 * they do with faults: list them, stop the program or carry on. The functions for stored and typed
 * years read the base from DiscSetup, so it must be loaded before they are asked about a disc with
 * a base other than 1900.
 */
#include "settings/disc_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/data_path.h"
#include "base/fatal_error.h"
#include "platform/data_file.h"
#include "util/numbers.h"
#include "util/strings.h"

DiscSettings DiscSetup = {0, {}, YEAR_BASE_DEFAULT};

namespace {

// Lower case is refused, so year_base=1950 counts as a malformed line and not as an unknown key to
// pass over.
bool is_key_char(char c) { return (c >= 'A' && c <= 'Z') || util_is_digit(c) || c == '_'; }

// Read as unsigned char: where char is signed, code page 437 bytes from 0x80 up would be negative
// and pass for control characters.
bool has_control_character(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// Dropping a trailing \r lets lines ended by CR LF read like those ended by LF alone.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool known_key(std::string_view key) {
  for (const char* k : DISC_SETTING_KEYS)
    if (key == k) return true;
  return false;
}

// The fault counters run on from line to line and are not reset, so each text needs a new Parser.
class Parser {
 public:
  // Passed-over faults (unknown keys) are described only when record_passed_over is set;
  // every fault is counted.
  Parser(DiscSettings* settings, DiscSettingsFault* faults, int max_faults, bool record_passed_over)
      : s_(settings), faults_(faults), max_faults_(max_faults), record_passed_over_(record_passed_over) {}

  void line(uint16_t number, std::string_view text) {
    line_ = number;
    if (text.find('\0') != std::string_view::npos) return fault("a zero byte in the line; not a text file");
    text = trim(text);
    if (text.empty() || text.front() == '#') return;
    // The first '=' divides, so a value may hold others: CONTACT=A=B gives the value A=B.
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return fault("no '=' in the line; not a KEY=VALUE setting");
    std::string_view key = trim(text.substr(0, equals)), value = trim(text.substr(equals + 1));
    if (key.empty()) return fault("no key before the '='");
    if (key.size() > DISC_SETTING_KEY_MAX) return fault("key longer than 31 characters");
    for (char c : key)
      if (!is_key_char(c)) return fault("key of other characters than A-Z, 0-9 and _");
    if (!known_key(key)) return fault("unknown key; the program passes over it", true);
    // Only stored lines count here: after a faulty FAX line a later good one is still accepted.
    for (uint16_t i = 0; i < s_->count; ++i)
      if (key == s_->entries[i].key) return fault("key given a second time");
    if (value.empty()) return fault("no value after the '='");
    if (value.size() > DISC_SETTING_VALUE_MAX) return fault("value longer than 127 characters");
    if (has_control_character(value)) return fault("a control character in the value");
    if (key == "YEAR_BASE" && !year_base(value)) return fault("YEAR_BASE is not a year from 1000 to 9900");
    if (key == "CONTACT" && value.size() > DISC_CONTACT_WIDTH) return fault("CONTACT longer than 47 characters");
    if (key == "FAX" && value.size() > DISC_FAX_WIDTH) return fault("FAX longer than 20 characters");
    if (s_->count == DISC_SETTINGS_MAX) return fault("more than 32 settings");
    DiscSetting& e = s_->entries[s_->count++];
    std::memcpy(e.key, key.data(), key.size());
    e.key[key.size()] = '\0';
    std::memcpy(e.value, value.data(), value.size());
    e.value[value.size()] = '\0';
  }

  void fault(const char* what, bool passed_over = false) {
    bool described = !passed_over || record_passed_over_;
    if (described && recorded_ < max_faults_ && faults_) {
      DiscSettingsFault& f = faults_[recorded_++];
      f.line = line_;
      f.passed_over = passed_over;
      std::snprintf(f.what, sizeof f.what, "%s", what);
    }
    ++found_;
  }

  int found() const { return found_; }
  int recorded() const { return recorded_; }

 private:
  bool year_base(std::string_view v) {
    if (v.size() != 4) return false;
    unsigned year = 0;
    for (char c : v) {
      if (!util_is_digit(c)) return false;
      year = year * 10 + static_cast<unsigned>(c - '0');
    }
    if (year < YEAR_BASE_MIN || year > YEAR_BASE_MAX) return false;
    s_->year_base = static_cast<uint16_t>(year);
    return true;
  }

  DiscSettings* s_;
  DiscSettingsFault* faults_;
  int max_faults_;
  bool record_passed_over_;
  int found_ = 0;
  int recorded_ = 0;
  uint16_t line_ = 0;
};

void put_two_digits(unsigned n, char out[2]) {
  out[0] = static_cast<char>('0' + n / 10 % 10);
  out[1] = static_cast<char>('0' + n % 10);
}

void parse(const char* text, size_t size, DiscSettings* settings, Parser& parser) {
  settings->count = 0;
  settings->year_base = YEAR_BASE_DEFAULT;
  std::string_view all(text, size < DISC_SETTINGS_FILE_MAX ? size : DISC_SETTINGS_FILE_MAX);
  uint16_t number = 0;
  while (!all.empty()) {
    std::size_t end = all.find('\n');
    std::string_view line = all.substr(0, end);
    if (number < UINT16_MAX) ++number;
    parser.line(number, line);
    // Without the test for npos, end + 1 would wrap to 0 and a last line without a newline would
    // be read for ever.
    all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
  }
  if (size > DISC_SETTINGS_FILE_MAX) parser.fault("the file is longer than 16,384 bytes; the rest is not read");
}

// SETTINGS.DAT of the data directory into text: its size, 0 without the file (errno
// ENOENT then), or -1 when it cannot be read, *why saying why. One byte past the bound is
// read, so that an over-long file is known as one. Only a regular file is read: a pipe
// in its place would never end.
long read_settings_file(char* text, size_t capacity, std::string* why) {
  platform::OpenedFile opened = platform::open_regular_file(app_data_path(DISC_SETTINGS_FILE));
  if (!opened.file) {
    if (!opened.refused && errno == ENOENT) return 0;
    *why =
        opened.refused ? std::string("it is ") + opened.refused + ", not a file" : std::strerror(errno ? errno : EIO);
    return -1;
  }
  size_t size = std::fread(text, 1, capacity, opened.file);
  bool failed = std::ferror(opened.file) != 0;
  if (failed) *why = std::strerror(errno ? errno : EIO);
  std::fclose(opened.file);
  return failed ? -1 : static_cast<long>(size);
}

// Both file readers use this one buffer; entries are copies, so it may be overwritten once parsed.
char file_text[DISC_SETTINGS_FILE_MAX + 1];

}  // namespace

// The year is first put in the base's own century, then moved on by 100 if it falls before the
// base. Base 1950: 75 gives 1975, 20 gives 1920 and so 2020.
uint16_t settings_window_year(unsigned n, uint16_t base) {
  unsigned year = base - base % 100u + n % 100u;
  return static_cast<uint16_t>(year < base ? year + 100 : year);
}

int settings_parse_disc_settings(const char* text, size_t size, DiscSettings* settings, DiscSettingsFault* faults,
                                 int max_faults) {
  Parser parser(settings, faults, max_faults, true);
  parse(text, size, settings, parser);
  return parser.found();
}

void settings_load_disc_settings() {
  // A leftover ENOENT could otherwise pass for a missing file.
  errno = 0;
  std::string why;
  long size = read_settings_file(file_text, sizeof file_text, &why);
  if (size < 0) app_fatal_error(kDiscSettingsError, "  SETTINGS.DAT cannot be read: %s\n", why.c_str());
  DiscSettingsFault damage;
  Parser parser(&DiscSetup, &damage, 1, false);
  parse(file_text, static_cast<size_t>(size), &DiscSetup, parser);
  // Tests recorded() and not found(), which counts unknown keys too.
  if (parser.recorded() > 0)
    app_fatal_error(kDiscSettingsError, "  Line %u of SETTINGS.DAT: %s\n", static_cast<unsigned>(damage.line),
                    damage.what);
}

bool settings_read_disc_settings() {
  std::string why;
  long size = read_settings_file(file_text, sizeof file_text, &why);
  settings_parse_disc_settings(file_text, size < 0 ? 0 : static_cast<size_t>(size), &DiscSetup, nullptr, 0);
  return size >= 0;
}

// The pointer leads into settings itself, so its text may change when that table is filled again.
const char* settings_disc_value(const char* key, const DiscSettings& settings) {
  for (uint16_t i = 0; i < settings.count; ++i)
    if (std::strcmp(settings.entries[i].key, key) == 0) return settings.entries[i].value;
  return nullptr;
}

const char* settings_fao_contact(const DiscSettings& settings) {
  const char* value = settings_disc_value("CONTACT", settings);
  return value ? value : DEFAULT_FAO_CONTACT;
}

const char* settings_fao_fax(const DiscSettings& settings) {
  const char* value = settings_disc_value("FAX", settings);
  return value ? value : DEFAULT_FAO_FAX;
}

// The stored digits are a distance from the base, not the year's last digits: with base 1950, 75
// is 2025 here but 1975 in settings_since_full_year.
uint16_t settings_full_year(const char stored[2]) {
  int16_t yy = util_atoi_n(stored, 2);
  return yy == 0 ? 0 : static_cast<uint16_t>(DiscSetup.year_base + yy);
}

uint16_t settings_since_full_year(const char typed[2]) {
  auto n = static_cast<unsigned>(util_atoi_n(typed, 2)) % 100;
  return static_cast<uint16_t>(settings_window_year(n, DiscSetup.year_base));
}

void settings_since_comparison(const char typed[2], char comparison[2]) {
  comparison[0] = typed[0];
  comparison[1] = typed[1];
  char second = typed[1] == ' ' ? '0' : typed[1];
  if (!util_is_digit(typed[0]) || !util_is_digit(second)) return;
  unsigned n = static_cast<unsigned>((typed[0] - '0') * 10 + (second - '0'));
  // Base 1950: typed 75 is 1975 and gives 25; typed 20 is 2020 and gives 70; typed 50 is the base
  // itself and gives 00, below which no stored year lies.
  put_two_digits(settings_window_year(n, DiscSetup.year_base) - DiscSetup.year_base, comparison);
}

bool settings_stored_year(long full_year, uint16_t year_base, char stored[2]) {
  // The base itself is refused, since its distance of 0 would be stored as 00, no year. Base 1950
  // takes 1951 as 01 up to 2049 as 99.
  if (full_year <= year_base || full_year > year_base + 99L) return false;
  put_two_digits(static_cast<unsigned>(full_year - year_base), stored);
  return true;
}
