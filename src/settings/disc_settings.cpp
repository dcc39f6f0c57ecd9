#include "settings/disc_settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "util/text_lines.h"
#include "base/data_path.h"
#include "base/fatal_error.h"

DiscSettings DiscConfig = {};

namespace {

constexpr size_t kMaxLine = 255;  // the known values are far shorter

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool has_control_character(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

void set(char* field, size_t width, const char* value) {
  size_t n = std::min(std::strlen(value), width);
  std::memcpy(field, value, n);
  field[n] = '\0';
}

struct Key {
  const char* name;
  char* field;
  size_t width;
  bool seen;
};

[[noreturn]] void damaged(int line_number, const char* why) {
  app_fatal_error(kDiscSettingsError, "  Line %d of DISC.CFG: %s\n", line_number, why);
}

void read_line(const std::string& line, int line_number, Key* keys, size_t key_count) {
  std::string text = trimmed(line);
  if (text.empty() || text[0] == '#') return;
  size_t equals = text.find('=');
  if (equals == std::string::npos) damaged(line_number, "not KEY=VALUE");
  std::string name = trimmed(text.substr(0, equals));
  std::string value = trimmed(text.substr(equals + 1));
  if (name.empty()) damaged(line_number, "no key before =");
  for (size_t k = 0; k < key_count; ++k) {
    Key& key = keys[k];
    if (name != key.name) continue;
    if (key.seen) damaged(line_number, "the key is given twice");
    if (value.empty()) damaged(line_number, "no value after =");
    if (value.size() > key.width) damaged(line_number, "the value is too long");
    if (has_control_character(value)) damaged(line_number, "the value holds a control character");
    set(key.field, key.width, value.c_str());
    key.seen = true;
  }
}

}  // namespace

void settings_load_disc_settings() {
  set(DiscConfig.fao_contact, DISC_CONTACT_WIDTH, DEFAULT_FAO_CONTACT);
  set(DiscConfig.fao_fax, DISC_FAX_WIDTH, DEFAULT_FAO_FAX);
  std::FILE* file = std::fopen(app_data_path(DISC_SETTINGS_FILE), "rb");
  if (!file) {
    if (errno == ENOENT) return;
    app_fatal_error(kDiscSettingsError, "  DISC.CFG cannot be opened: %s\n", std::strerror(errno));
  }
  Key keys[] = {{"CONTACT", DiscConfig.fao_contact, DISC_CONTACT_WIDTH, false},
                {"FAX", DiscConfig.fao_fax, DISC_FAX_WIDTH, false}};
  char line[kMaxLine + 1];
  int line_number = 0;
  while (util_read_line(file, line, sizeof line)) {
    ++line_number;
    read_line(line, line_number, keys, sizeof keys / sizeof keys[0]);
  }
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) app_fatal_error(kDiscSettingsError, "  DISC.CFG cannot be read\n");
}
