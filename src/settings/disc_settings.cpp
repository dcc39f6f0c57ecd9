#include "settings/disc_settings.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "shell/data_path.h"
#include "util/numbers.h"

DiscSettings DiscSetup = {0, {}, YEAR_BASE_DEFAULT};

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_key_char(char c) { return (c >= 'A' && c <= 'Z') || is_digit(c) || c == '_'; }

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

class Parser {
 public:
  Parser(DiscSettings* settings, DiscSettingsFault* faults, int max_faults)
      : s_(settings), faults_(faults), max_faults_(max_faults) {}

  void line(uint16_t number, std::string_view text) {
    line_ = number;
    if (text.find('\0') != std::string_view::npos) return fault("a zero byte in the line; not a text file");
    text = trim(text);
    if (text.empty() || text.front() == '#') return;
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return fault("no '=' in the line; not a KEY=VALUE setting");
    std::string_view key = trim(text.substr(0, equals)), value = trim(text.substr(equals + 1));
    if (key.empty()) return fault("no key before the '='");
    if (key.size() > DISC_SETTING_KEY_MAX) return fault("key longer than 31 characters");
    for (char c : key)
      if (!is_key_char(c)) return fault("key of other characters than A-Z, 0-9 and _");
    if (!known_key(key)) return fault("unknown key; the program passes over it");
    for (uint16_t i = 0; i < s_->count; ++i)
      if (key == s_->entries[i].key) return fault("key given a second time; the first counts");
    if (value.size() > DISC_SETTING_VALUE_MAX) return fault("value longer than 127 characters");
    if (key == "YEAR_BASE" && !year_base(value)) return fault("YEAR_BASE is not a year from 1000 to 9900");
    if (s_->count == DISC_SETTINGS_MAX) return fault("more than 32 settings");
    DiscSetting& e = s_->entries[s_->count++];
    std::memcpy(e.key, key.data(), key.size());
    e.key[key.size()] = '\0';
    std::memcpy(e.value, value.data(), value.size());
    e.value[value.size()] = '\0';
  }

  void fault(const char* what) {
    if (found_ < max_faults_ && faults_) {
      faults_[found_].line = line_;
      std::snprintf(faults_[found_].what, sizeof faults_[found_].what, "%s", what);
    }
    ++found_;
  }

  int found() const { return found_; }

 private:
  bool year_base(std::string_view v) {
    if (v.size() != 4) return false;
    unsigned year = 0;
    for (char c : v) {
      if (!is_digit(c)) return false;
      year = year * 10 + static_cast<unsigned>(c - '0');
    }
    if (year < YEAR_BASE_MIN || year > YEAR_BASE_MAX) return false;
    s_->year_base = static_cast<uint16_t>(year);
    return true;
  }

  DiscSettings* s_;
  DiscSettingsFault* faults_;
  int max_faults_;
  int found_ = 0;
  uint16_t line_ = 0;
};

}  // namespace

uint16_t settings_window_year(unsigned n, uint16_t base) {
  unsigned year = base - base % 100u + n % 100u;
  return static_cast<uint16_t>(year < base ? year + 100 : year);
}

namespace {

void put_two_digits(unsigned n, char out[2]) {
  out[0] = static_cast<char>('0' + n / 10 % 10);
  out[1] = static_cast<char>('0' + n % 10);
}

}  // namespace

int settings_parse_disc_settings(const char* text, size_t size, DiscSettings* settings, DiscSettingsFault* faults,
                                 int max_faults) {
  settings->count = 0;
  settings->year_base = YEAR_BASE_DEFAULT;
  Parser parser(settings, faults, max_faults);
  std::string_view all(text, size);
  uint16_t number = 0;
  while (!all.empty()) {
    std::size_t end = all.find('\n');
    std::string_view line = all.substr(0, end);
    if (number < UINT16_MAX) ++number;
    parser.line(number, line);
    all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
  }
  if (size > DISC_SETTINGS_FILE_MAX) parser.fault("the file is longer than 16,384 bytes; the rest is not read");
  return parser.found();
}

void settings_load_disc_settings() {
  static char text[DISC_SETTINGS_FILE_MAX];
  std::FILE* file = std::fopen(app_data_path(DISC_SETTINGS_FILE), "rb");
  size_t size = 0;
  if (file) {
    size = std::fread(text, 1, sizeof text, file);
    std::fclose(file);
  }
  settings_parse_disc_settings(text, size, &DiscSetup, nullptr, 0);
}

const char* settings_disc_value(const char* key) {
  for (uint16_t i = 0; i < DiscSetup.count; ++i)
    if (std::strcmp(DiscSetup.entries[i].key, key) == 0) return DiscSetup.entries[i].value;
  return nullptr;
}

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
  if (!is_digit(typed[0]) || !is_digit(second)) return;
  unsigned n = static_cast<unsigned>((typed[0] - '0') * 10 + (second - '0'));
  put_two_digits(settings_window_year(n, DiscSetup.year_base) - DiscSetup.year_base, comparison);
}

bool settings_stored_year(long full_year, uint16_t year_base, char stored[2]) {
  if (full_year <= year_base || full_year > year_base + 99L) return false;
  put_two_digits(static_cast<unsigned>(full_year - year_base), stored);
  return true;
}
