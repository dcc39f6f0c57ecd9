// The literal table reader over any bytes: opened in memory and on demand, every entry
// of its index fetched, and a few numbers it does not hold. What both ways return for an
// entry comes from the same bytes of the file, so the on-demand text (cut to its buffer
// and its length) must begin the in-memory one.
#include <cstring>
#include <string>
#include <vector>

#include "reader_fuzz.h"
#include "literals/literal_table.h"

namespace {

std::string seed_table(const std::vector<std::pair<LiteralId, std::string>>& texts) {
  std::string index, area;
  for (const auto& [id, text] : texts) {
    fuzzing::put_u16(index, static_cast<uint16_t>(id.number));
    fuzzing::put_u16(index, static_cast<uint16_t>(text.size() + 1));
    fuzzing::put_u16(index, static_cast<uint16_t>(id.variant));
    fuzzing::put_u16(index, static_cast<uint16_t>(area.size()));
    area += text;
    area += '\0';
  }
  std::string header(50, '\0');
  std::memcpy(header.data(), "seed literals", 13);
  fuzzing::put_u16(header, static_cast<uint16_t>(texts.size()));
  fuzzing::put_u16(header, static_cast<uint16_t>(area.size()));
  fuzzing::put_u16(header, 0);
  return header + index + area;
}

std::vector<std::string> seeds() {
  return {
      seed_table({{{1010, 1}, "The index directory cannot be opened."},
                  {{1500, 2}, "A second variant only."},
                  {{5000, 1}, "Printed."},
                  {{5000, 1}, "A duplicate."},
                  {{5001, 1}, std::string(250, 'L')}}),
      seed_table({{{1, 1}, ""}}),
      seed_table({}),
  };
}

bool is_error_text(const char* text) { return text == LIT_NOT_FOUND || text == LIT_SEEK_FAILED; }

void check_entry(LiteralTable& on_demand, LiteralTable* in_memory, int16_t number, int16_t variant) {
  const char* text = lit_get(number, variant, &on_demand);
  if (!is_error_text(text) && std::strlen(text) >= LIT_BUFFER_SIZE) std::abort();
  if (!in_memory || is_error_text(text)) return;
  const char* whole = lit_get(number, variant, in_memory);
  if (is_error_text(whole) || std::strncmp(whole, text, std::strlen(text)) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::write_file("LITERALS.LIT", data, size);
  const std::string path = fuzzing::path_of("LITERALS.LIT");
  LiteralTable on_demand{}, in_memory{};
  bool demand_open = lit_open(path.c_str(), &on_demand, LiteralLoading::ON_DEMAND) == LIT_OK;
  bool memory_open = lit_open(path.c_str(), &in_memory, LiteralLoading::IN_MEMORY) == LIT_OK;
  if (memory_open && in_memory.file) std::abort();  // closed right after reading
  if (demand_open) {
    for (size_t i = 0; i < on_demand.header->entry_count; ++i)
      check_entry(on_demand, memory_open ? &in_memory : nullptr, on_demand.index[i].number, on_demand.index[i].variant);
    check_entry(on_demand, memory_open ? &in_memory : nullptr, -1, 1);
  } else if (on_demand.header || on_demand.index || on_demand.text || on_demand.file) {
    std::abort();  // a failed open leaves the handle empty
  }
  if (memory_open) {
    for (size_t i = 0; i < in_memory.header->entry_count; ++i)
      lit_get(in_memory.index[i].number, in_memory.index[i].variant, &in_memory);
  }
  lit_close(&on_demand);
  lit_close(&in_memory);
  fuzzing::close_left_open();
  return 0;
}
