#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "settings/settings.h"
#include "base/data_file.h"
#include "base/data_path.h"
#include "base/fatal_error.h"
#include "settings/subject_order.h"
#include "util/text_lines.h"
#include "util/strings.h"

SubjectTable Subjects;

namespace {

constexpr size_t kMaxLine = 999;
// The most a subject list can hold: as many lines as the table has entries, each of
// the longest line with its line end.
constexpr uint64_t kMaxFile = uint64_t{UINT16_MAX} * (kMaxLine + 2);

std::FILE* open_subjects() { return app_open_data_file(app_data_path("SUBJECT.DAT"), kSubjectFileOpen, kMaxFile); }

bool holds_name(const char* line) { return std::strlen(line) > static_cast<size_t>(SUBJECT_CODE_LENGTH); }

void free_table() {
  util_free(&Subjects.codes);
  util_free(&Subjects.names);
  util_free(&Subjects.pool);
  Subjects.count = 0;
}

// Puts entry order[k] at place k, codes with their names.
void reorder(const std::vector<uint16_t>& order) {
  std::vector<char*> names(Subjects.names, Subjects.names + Subjects.count);
  std::vector<char> codes(Subjects.codes, Subjects.codes + Subjects.count * SUBJECT_CODE_LENGTH);
  for (size_t k = 0; k < order.size(); ++k) {
    Subjects.names[k] = names[order[k]];
    std::memcpy(Subjects.codes + k * SUBJECT_CODE_LENGTH, codes.data() + order[k] * SUBJECT_CODE_LENGTH,
                SUBJECT_CODE_LENGTH);
  }
}

}  // namespace

void settings_load_subjects() {
  free_table();
  char line[kMaxLine + 1];

  // First pass: how much room the codes and names need.
  size_t count = 0, name_space = 0;
  std::FILE* file = open_subjects();
  while (util_read_line(file, line, sizeof line)) {
    if (!holds_name(line)) continue;
    ++count;
    name_space += std::strlen(line) - SUBJECT_CODE_LENGTH + 1;
  }
  std::fclose(file);
  if (count > UINT16_MAX) count = UINT16_MAX;

  Subjects.codes = static_cast<char*>(std::calloc(count * SUBJECT_CODE_LENGTH + 1, 1));
  Subjects.pool = static_cast<char*>(std::calloc(name_space + 1, 1));
  Subjects.names = static_cast<char**>(std::calloc(count + 1, sizeof(char*)));
  if (!Subjects.codes || !Subjects.pool || !Subjects.names) app_fatal_error(kNoMemory);

  // Second pass: fill them, never past what the first pass measured (the file may have
  // changed in between).
  file = open_subjects();
  size_t used = 0;
  uint16_t n = 0;
  while (n < count && util_read_line(file, line, sizeof line)) {
    if (!holds_name(line)) continue;
    size_t length = std::strlen(line + SUBJECT_CODE_LENGTH) + 1;
    if (used + length > name_space) break;
    std::memcpy(Subjects.codes + n * SUBJECT_CODE_LENGTH, line, SUBJECT_CODE_LENGTH);
    std::memcpy(Subjects.pool + used, line + SUBJECT_CODE_LENGTH, length);
    Subjects.names[n++] = Subjects.pool + used;
    used += length;
  }
  std::fclose(file);
  Subjects.count = n;

  // Ascending by name; equal names where the exchange sort the list was always sorted by
  // leaves them.
  if (n > 1) reorder(settings_exchange_sort_order(Subjects.names, n));
}
