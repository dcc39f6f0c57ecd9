// The literal table: texts fetched by number and variant from an indexed file, either
// held in memory whole or read from the file when asked for.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>

static_assert(std::endian::native == std::endian::little, "the literal file is little-endian");

struct LiteralHeader {
  char signature[50];  // not read by the program
  uint16_t entry_count;
  uint16_t text_area_size;
  uint16_t reserved;
};
static_assert(sizeof(LiteralHeader) == 56);

struct LiteralIndexEntry {
  int16_t number;
  uint16_t length;  // bytes of the text including its terminating zero
  int16_t variant;
  uint16_t offset;  // from the start of the text area
};
static_assert(sizeof(LiteralIndexEntry) == 8);

// The key of a literal.
struct LiteralId {
  int16_t number;
  int16_t variant;
};

// An open table. All fields zero = empty (before lit_open, after a failed one, after
// lit_close).
struct LiteralTable {
  LiteralHeader* header;
  LiteralIndexEntry* index;
  char* text;         // in memory: the whole text area; on demand: a buffer of LIT_BUFFER_SIZE
  uint8_t in_memory;  // 1 = text area in memory
  std::FILE* file;    // on demand only: kept open for the reads
};

constexpr int LIT_BUFFER_SIZE = 200;

// lit_open's results.
constexpr int16_t LIT_OK = 0;
constexpr int16_t LIT_MISSING = 100;      // the file does not exist
constexpr int16_t LIT_CANNOT_OPEN = 101;  // it cannot be opened for reading
constexpr int16_t LIT_SHORT_HEADER = 102;
constexpr int16_t LIT_SHORT_BODY = 103;  // the index or the text area is shorter than announced
constexpr int16_t LIT_NO_MEMORY = 104;

// lit_get's two error texts.
inline constexpr const char* LIT_NOT_FOUND = "ERROR: Literal Not Found";
inline constexpr const char* LIT_SEEK_FAILED = "ERROR: Failed to seek for data";

// Whether lit_open reads the text area whole (the table's in_memory byte).
enum class LiteralLoading : uint8_t {
  ON_DEMAND = 0,  // each text read when asked for, the file kept open
  IN_MEMORY = 1,  // the text area read whole, the file closed
};

// Opens the table at path into the (caller's) handle. Returns LIT_OK or a status code,
// leaving the handle empty.
int16_t lit_open(const char* path, LiteralTable* table, LiteralLoading loading);

// The text of the first entry with this number and variant, terminated, or one of the
// two error texts. On demand the text lies in the handle's buffer until the next lit_get.
// An entry whose text lies outside the text area is not found; a text longer than the
// buffer is cut to it.
const char* lit_get(int16_t number, int16_t variant, LiteralTable* table);

// Frees the handle's blocks, closes its file and empties it. Returns 0.
int16_t lit_close(LiteralTable* table);

// The program's table, LITERALS.LIT opened on demand at start-up and closed at shut-down;
// the fatal-error report and the print result box take their texts from it.
extern LiteralTable Literals;
