#include <cstdio>
#include <cstring>

#include "settings/settings.h"
#include "util/text_lines.h"
#include "base/data_file.h"
#include "base/data_path.h"
#include "base/fatal_error.h"
#include "util/numbers.h"

int16_t CurrencySetting = 0;
char CurrencySymbol[2] = {'\x9C', '\0'};

namespace {
constexpr size_t kMaxLine = 999;
}  // namespace

void settings_load_params() {
  // Only the first line is read, so the file's length does not matter.
  std::FILE* file = app_open_data_file(app_data_path("PARAMS.DAT"), kParamsFileOpen);
  char line[kMaxLine + 1];
  CurrencySetting =
      util_read_line(file, line, sizeof line) ? util_atoi_n(line, static_cast<int>(std::strlen(line))) : 0;
  std::fclose(file);
  CurrencySymbol[0] = CurrencySetting == 1 ? '$' : '\x9C';
}
