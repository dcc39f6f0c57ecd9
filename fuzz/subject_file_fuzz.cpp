// The subject list reader over any bytes as SUBJECT.DAT, and the same bytes as
// PARAMS.DAT. The table must come out sorted by name, every name in its pool, and the
// currency symbol must follow the setting.
#include <cstring>
#include <string>
#include <vector>

#include "reader_fuzz.h"
#include "settings/settings.h"

namespace {

std::vector<std::string> seeds() {
  return {
      "ZOOLZoology\r\nACCTAccounting\r\nLAW Law\r\nCOMPComputing\r\n",
      "1\nCOMPSame\nLAW Same\nXYZ\n\nABCD\n",
      "  -2 pounds\n",
  };
}

void check_subjects() {
  const char* pool_end = Subjects.pool;
  for (uint16_t i = 0; i < Subjects.count; ++i) pool_end += std::strlen(Subjects.names[i]) + 1;
  for (uint16_t i = 0; i < Subjects.count; ++i) {
    const char* name = Subjects.names[i];
    if (name < Subjects.pool || name >= pool_end) std::abort();
    if (i > 0 && std::strcmp(Subjects.names[i - 1], name) > 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  fuzzing::machine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::write_file("SUBJECT.DAT", data, size);
  fuzzing::write_file("PARAMS.DAT", data, size);
  if (fuzzing::run(settings_load_subjects)) check_subjects();
  if (fuzzing::run(settings_load_params)) {
    if (CurrencySymbol[1] != '\0' || CurrencySymbol[0] != (CurrencySetting == 1 ? '$' : '\x9C')) std::abort();
  }
  return 0;
}
