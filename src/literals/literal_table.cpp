/*
 * Looks texts up by number and variant in a file laid out as header, index and text area. lit_open
 * loads the first two and then either the text area or just a buffer; lit_get searches the index
 * and returns a pointer into that memory, reading the file first when on demand. Failures after
 * the file is open pass through lit_close, which zeroes the handle.
 */
#include "literals/literal_table.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/data_file.h"
#include "util/strings.h"

LiteralTable Literals{};

namespace {

constexpr long kIndexStart = sizeof(LiteralHeader);

int16_t fail(LiteralTable* table, int16_t status) {
  lit_close(table);
  return status;
}

// Zero-filled, never a null result for an empty block.
void* allocate(size_t bytes) { return std::calloc(bytes > 0 ? bytes : 1, 1); }

bool read_whole(std::FILE* f, void* into, size_t bytes) { return std::fread(into, 1, bytes, f) == bytes; }

}  // namespace

// The handle is overwritten without being freed, so an open table must go through lit_close first.
int16_t lit_open(const char* path, LiteralTable* table, LiteralLoading loading) {
  const bool in_memory = loading == LiteralLoading::IN_MEMORY;
  *table = LiteralTable{};
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return LIT_MISSING;
  // A folder, device or pipe in its place cannot be read as the table (a pipe would
  // never end).
  table->file = platform::open_regular_file(path).file;
  if (!table->file) return LIT_CANNOT_OPEN;

  table->header = static_cast<LiteralHeader*>(allocate(sizeof(LiteralHeader)));
  if (!table->header) return fail(table, LIT_NO_MEMORY);
  if (!read_whole(table->file, table->header, sizeof(LiteralHeader))) return fail(table, LIT_SHORT_HEADER);

  size_t count = table->header->entry_count;
  size_t area = table->header->text_area_size;
  table->index = static_cast<LiteralIndexEntry*>(allocate(count * sizeof(LiteralIndexEntry)));
  // In memory the area gets one zero byte more, so no text can run past its end.
  table->text = static_cast<char*>(allocate(in_memory ? area + 1 : LIT_BUFFER_SIZE));
  // allocate gives a block even for zero bytes, so null here means memory ran out, not an empty
  // table.
  if (!table->index || !table->text) return fail(table, LIT_NO_MEMORY);

  if (!read_whole(table->file, table->index, count * sizeof(LiteralIndexEntry))) return fail(table, LIT_SHORT_BODY);
  if (in_memory) {
    if (!read_whole(table->file, table->text, area)) return fail(table, LIT_SHORT_BODY);
    std::fclose(table->file);
    // Null keeps lit_close from closing the file a second time.
    table->file = nullptr;
  }
  table->in_memory = in_memory ? 1 : 0;
  return LIT_OK;
}

const char* lit_get(int16_t number, int16_t variant, LiteralTable* table) {
  if (!table || !table->header || !table->index || !table->text) return LIT_NOT_FOUND;
  const LiteralIndexEntry* entry = nullptr;
  for (size_t i = 0; i < table->header->entry_count && !entry; ++i)
    if (table->index[i].number == number && table->index[i].variant == variant) entry = &table->index[i];
  if (!entry) return LIT_NOT_FOUND;
  // The sum is wider than 16 bits: offset 65000 with length 1000 counts as 66000 and fails against
  // any area size.
  if (entry->length == 0 || size_t{entry->offset} + entry->length > table->header->text_area_size) return LIT_NOT_FOUND;

  if (table->in_memory) return table->text + entry->offset;

  if (!table->file) return LIT_NOT_FOUND;
  // With 10 entries and offset 20, the text starts at 56 + 10 * 8 + 20 = 156.
  long at = kIndexStart + static_cast<long>(table->header->entry_count) * sizeof(LiteralIndexEntry) + entry->offset;
  if (std::fseek(table->file, at, SEEK_SET) != 0) return LIT_SEEK_FAILED;
  // Leaves room for the zero added below: a length of 200 or more reads 199 bytes.
  size_t want = entry->length < LIT_BUFFER_SIZE ? entry->length : LIT_BUFFER_SIZE - 1;
  if (!read_whole(table->file, table->text, want)) return LIT_NOT_FOUND;
  table->text[want] = '\0';
  return table->text;
}

int16_t lit_close(LiteralTable* table) {
  util_free(&table->header);
  util_free(&table->index);
  util_free(&table->text);
  if (table->file) std::fclose(table->file);
  *table = LiteralTable{};
  return 0;
}
