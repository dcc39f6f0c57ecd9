/*
 * Builds literal files byte by byte, writes them to a temporary folder and looks texts up in them
 * through lit_open, lit_get and lit_close. A file is a 56-byte header, an index of 8-byte entries
 * and an area of terminated texts. The LiteralTableTest cases run once for each loading mode, with
 * the texts read on demand or held in memory; the LiteralTableModes cases choose a mode
 * themselves, to test where the two differ. The fixture owns the table and closes it after each
 * test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "literals/literal_table.h"

namespace {

struct Entry {
  int16_t number, variant;
  std::string text;      // stored with a terminator
  int extra_offset = 0;  // shifts the index entry's offset (a damaged index)
  // Added to the stored length, terminator included; a negative value shortens it, so "empty" with
  // -6 is stored as 6 - 6 = 0.
  int extra_length = 0;
};

// Stores the low 16 bits, low byte first, over bytes that must already exist: the string is not
// grown here.
void put16(std::string& out, size_t at, int value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A literal file as the format lays it out; count_override announces another count.
std::string literal_file(const std::vector<Entry>& entries, int count_override = -1) {
  // The index gets its full size at once because put16 writes into existing bytes, while the text
  // area grows entry by entry.
  std::string area, index(entries.size() * 8, '\0');
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    put16(index, i * 8, e.number);
    put16(index, i * 8 + 2, static_cast<int>(e.text.size() + 1) + e.extra_length);
    put16(index, i * 8 + 4, e.variant);
    // The offset is the size of the area before this text is added, so it has to be taken before
    // the appends below. After "inside", 6 characters and a terminator, the next text starts at 7.
    put16(index, i * 8 + 6, static_cast<int>(area.size()) + e.extra_offset);
    area += e.text;
    area += '\0';
  }
  std::string header(56, '\0');
  std::memcpy(header.data(), "test literals", 13);
  // Offset 50 holds the number of index entries and offset 52 the size of the text area.
  put16(header, 50, count_override >= 0 ? count_override : static_cast<int>(entries.size()));
  put16(header, 52, static_cast<int>(area.size()));
  return header + index + area;
}

// The numbers are out of order, 2000 coming after 5000, so a lookup that relied on sorting would
// miss texts. The last entry is also the one that the shortened file further down damages.
const std::vector<Entry> kEntries = {
    {1041, 1, "The title index cannot be opened."}, {1500, 2, "Only a second variant."}, {5000, 1, "Printed."},
    {5000, 1, "A duplicate that is never found."},  {2000, 1, "Data version differs."},
};

class LiteralTableTest : public testing::TestWithParam<LiteralLoading> {
 protected:
  testsupport::TempDir dir;
  LiteralTable table{};
  // Each call overwrites the same file, so a returned path leads to the bytes written last.
  std::string path(const std::string& bytes) {
    dir.write("LITERALS.LIT", bytes);
    return (dir / "LITERALS.LIT").string();
  }
  // Also runs after a failed open and after a test that has closed the table itself, so lit_close
  // has to accept an empty handle.
  void TearDown() override { lit_close(&table); }
};

TEST_P(LiteralTableTest, FindsTextsByNumberAndVariant) {
  ASSERT_EQ(lit_open(path(literal_file(kEntries)).c_str(), &table, GetParam()), LIT_OK);
  EXPECT_EQ(table.in_memory, static_cast<uint8_t>(GetParam()));
  EXPECT_STREQ(lit_get(1041, 1, &table), "The title index cannot be opened.");
  EXPECT_STREQ(lit_get(2000, 1, &table), "Data version differs.");
  EXPECT_STREQ(lit_get(5000, 1, &table), "Printed.") << "the first of two equal keys";
  EXPECT_STREQ(lit_get(1500, 1, &table), LIT_NOT_FOUND) << "present only as variant 2";
  EXPECT_STREQ(lit_get(1500, 2, &table), "Only a second variant.");
  EXPECT_STREQ(lit_get(9999, 1, &table), LIT_NOT_FOUND);
}

// The text area is 7 + 14 + 14 + 6 = 41 bytes. Entry 2 points to 7 + 60000, and entry 3 would run
// from 21 for 14 + 50 bytes to 85. The damage costs just those entries: the file still opens and
// the first text is found.
TEST_P(LiteralTableTest, AnEntryOutsideTheTextAreaIsNotFound) {
  std::vector<Entry> entries = {{1, 1, "inside"},
                                {2, 1, "offset beyond", 60000},
                                {3, 1, "length beyond", 0, 50},
                                {4, 1, "empty", 0, -6}};
  ASSERT_EQ(lit_open(path(literal_file(entries)).c_str(), &table, GetParam()), LIT_OK);
  EXPECT_STREQ(lit_get(1, 1, &table), "inside");
  EXPECT_STREQ(lit_get(2, 1, &table), LIT_NOT_FOUND);
  EXPECT_STREQ(lit_get(3, 1, &table), LIT_NOT_FOUND);
  EXPECT_STREQ(lit_get(4, 1, &table), LIT_NOT_FOUND) << "length 0 holds no text";
}

TEST_P(LiteralTableTest, MoreEntriesAnnouncedThanTheFileHoldsGive103) {
  // 4000 entries would need 32000 bytes of index where the file has 40. The index is read while
  // opening, so both modes notice.
  EXPECT_EQ(lit_open(path(literal_file(kEntries, 4000)).c_str(), &table, GetParam()), LIT_SHORT_BODY);
  EXPECT_EQ(table.header, nullptr);
  EXPECT_EQ(table.file, nullptr);
}

TEST_P(LiteralTableTest, StatusCodesLeaveTheHandleEmpty) {
  std::filesystem::create_directory(dir / "ADIR");
  // The last case keeps 55 bytes, one fewer than the header needs. The folder ADIR stands for a
  // path that exists but cannot be opened as a file.
  const struct {
    std::string path;
    int16_t status;
  } cases[] = {
      {(dir / "NOSUCH.LIT").string(), LIT_MISSING},
      {(dir / "ADIR").string(), LIT_CANNOT_OPEN},
      {path(literal_file(kEntries).substr(0, 55)), LIT_SHORT_HEADER},
  };
  for (const auto& c : cases) {
    table.text = reinterpret_cast<char*>(&table);  // stale contents are discarded, not freed
    EXPECT_EQ(lit_open(c.path.c_str(), &table, GetParam()), c.status) << c.path;
    EXPECT_EQ(table.header, nullptr);
    EXPECT_EQ(table.index, nullptr);
    EXPECT_EQ(table.text, nullptr);
    EXPECT_EQ(table.file, nullptr);
    EXPECT_STREQ(lit_get(1041, 1, &table), LIT_NOT_FOUND);
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, LiteralTableTest,
                         testing::Values(LiteralLoading::ON_DEMAND, LiteralLoading::IN_MEMORY), [](const auto& info) {
                           return info.param == LiteralLoading::IN_MEMORY ? "InMemory" : "OnDemand";
                         });

// Run with TEST_F, so no parameter is set and these tests must not call GetParam().
class LiteralTableModes : public LiteralTableTest {};

TEST_F(LiteralTableModes, OnDemandTextsShareOneBuffer) {
  ASSERT_EQ(lit_open(path(literal_file(kEntries)).c_str(), &table, LiteralLoading::ON_DEMAND), LIT_OK);
  EXPECT_NE(table.file, nullptr);
  // The pointer stays the same but its text is replaced by the next lit_get, so a caller that
  // needs both texts must copy the first.
  const char* first = lit_get(1041, 1, &table);
  const char* second = lit_get(2000, 1, &table);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "Data version differs.");
}

TEST_F(LiteralTableModes, InMemoryClosesTheFileAndNeedsItNoMore) {
  std::string p = path(literal_file(kEntries));
  ASSERT_EQ(lit_open(p.c_str(), &table, LiteralLoading::IN_MEMORY), LIT_OK);
  EXPECT_EQ(table.file, nullptr);
  // With the file gone, the text can come only from memory.
  std::filesystem::remove(p);
  EXPECT_STREQ(lit_get(1041, 1, &table), "The title index cannot be opened.");
}

TEST_F(LiteralTableModes, OnDemandCutsATextLongerThanTheBuffer) {
  std::string long_text(300, 'L');
  const std::string file = path(literal_file({{7, 1, long_text}, {8, 1, std::string(198, 'M')}}));
  ASSERT_EQ(lit_open(file.c_str(), &table, LiteralLoading::ON_DEMAND), LIT_OK);
  // A 300-character text is cut so that the terminator still has room in the buffer.
  EXPECT_EQ(std::string(lit_get(7, 1, &table)), std::string(LIT_BUFFER_SIZE - 1, 'L'));
  EXPECT_EQ(std::string(lit_get(8, 1, &table)), std::string(198, 'M')) << "199 bytes with the terminator fit";
}

TEST_F(LiteralTableModes, ATextAreaShorterThanAnnounced) {
  std::string bytes = literal_file(kEntries);
  // The last text takes 22 bytes with its terminator, so 12 of them are left and the others stay
  // whole.
  bytes.resize(bytes.size() - 10);  // cuts into the last text
  // This mode reads the whole text area while opening and so finds the shortage at once. The
  // failed open leaves the handle empty, and the same table can be opened again below.
  EXPECT_EQ(lit_open(path(bytes).c_str(), &table, LiteralLoading::IN_MEMORY), LIT_SHORT_BODY);
  ASSERT_EQ(lit_open(path(bytes).c_str(), &table, LiteralLoading::ON_DEMAND), LIT_OK)
      << "on demand the texts are read later";
  EXPECT_STREQ(lit_get(1041, 1, &table), "The title index cannot be opened.");
  // The missing bytes come to light when this text is read, and a partial text is not returned.
  EXPECT_STREQ(lit_get(2000, 1, &table), LIT_NOT_FOUND);
}

TEST_F(LiteralTableModes, CloseEmptiesTheHandleAndGetThenFindsNothing) {
  ASSERT_EQ(lit_open(path(literal_file(kEntries)).c_str(), &table, LiteralLoading::ON_DEMAND), LIT_OK);
  EXPECT_EQ(lit_close(&table), 0);
  EXPECT_EQ(table.header, nullptr);
  EXPECT_EQ(table.index, nullptr);
  EXPECT_EQ(table.text, nullptr);
  EXPECT_EQ(table.file, nullptr);
  EXPECT_EQ(table.in_memory, 0);
  EXPECT_STREQ(lit_get(1041, 1, &table), LIT_NOT_FOUND);
}

}  // namespace
