#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "settings/settings.h"
#include "util/text_lines.h"
#include "base/data_path.h"
#include "base/fatal_error.h"
#include "util/strings.h"

SubjectTable Subjects;

namespace {

constexpr size_t kMaxLine = 999;

std::FILE* open_subjects() {
  std::FILE* file = std::fopen(app_data_path("SUBJECT.DAT"), "rb");
  if (!file) app_fatal_error(kSubjectFileOpen);
  return file;
}

bool holds_name(const char* line) { return std::strlen(line) > static_cast<size_t>(SUBJECT_CODE_LENGTH); }

void free_table() {
  util_free(&Subjects.codes);
  util_free(&Subjects.names);
  util_free(&Subjects.pool);
  Subjects.count = 0;
}

void exchange(uint16_t i, uint16_t j) {
  char* name = Subjects.names[i];
  Subjects.names[i] = Subjects.names[j];
  Subjects.names[j] = name;
  char code[SUBJECT_CODE_LENGTH];
  char* a = Subjects.codes + i * SUBJECT_CODE_LENGTH;
  char* b = Subjects.codes + j * SUBJECT_CODE_LENGTH;
  std::memcpy(code, a, SUBJECT_CODE_LENGTH);
  std::memcpy(a, b, SUBJECT_CODE_LENGTH);
  std::memcpy(b, code, SUBJECT_CODE_LENGTH);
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

  if (n < 2) return;
  for (uint16_t i = 0; i + 1 < n; ++i)
    for (uint16_t j = n - 1; j > i; --j)
      if (std::strcmp(Subjects.names[i], Subjects.names[j]) > 0) exchange(i, j);
}
