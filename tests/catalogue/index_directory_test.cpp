/*
 * Builds index data byte by byte and checks how the directory, the index blocks and the entries
 * inside a block are read back. The helpers compute offsets and sizes from the loop counters, so
 * an expected value can be worked out from its position. Loaded data sits in the globals IndexDir
 * and IndexBlocks, which the tests compare directly. A damaged directory or a short block read
 * ends the program, while a damaged keyword entry only ends the scan with a result that says so.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/index_directory.h"
#include "catalogue/test_disc.h"
#include "support/fatal_report.h"

namespace {

using testdisc::Disc;

// Low byte first: 300 is 0x012C and becomes 2C 01.
std::string u16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// The low half comes first: 70000 is 0x00011170 and becomes 70 11 01 00.
std::string u32(uint32_t v) { return u16(static_cast<uint16_t>(v)) + u16(static_cast<uint16_t>(v >> 16)); }

// AZ09.IND with bucket i of every table at offset 100 * i + table and size i, and the
// given subjects at offsets 1000 + i, size 10 + i.
std::string directory(const std::string& version, const std::vector<std::string>& subjects) {
  std::string d = version;
  // Each bucket takes 6 bytes, a 4-byte offset and a 2-byte size, so the three tables fill bytes 4
  // to 651 and the subject count follows at 652.
  for (uint32_t table = 0; table < 3; ++table)
    for (uint16_t i = 0; i < 36; ++i) d += u32(100 * i + table) + u16(i);
  d += u16(static_cast<uint16_t>(subjects.size()));
  for (uint16_t i = 0; i < subjects.size(); ++i) d += subjects[i] + u32(1000u + i) + u16(10 + i);
  for (uint16_t i = 0; i < 10; ++i) d += u32(70000u + i) + u16(12 * i);
  return d;
}

TEST(IndexDirectory, ReadsEveryPartInOrder) {
  // The ISBN table comes after the subjects, so its place depends on their number; both an empty
  // and a filled list are tried.
  for (const std::vector<std::string>& subjects : {std::vector<std::string>{}, {"COMP", "LAW "}}) {
    Disc disc(testdisc::five_books());
    disc.write("AZ09.IND", directory("1.10", subjects) + "trailing bytes are not read");
    db_load_index_directory();
    // 100 * 35 + 0 for surnames, the first table; the title and series offsets below end in 1 and
    // 2, which shows that the tables are not mixed up.
    EXPECT_EQ(IndexDir.surname[35].offset, 3500u);
    EXPECT_EQ(IndexDir.title[7].offset, 701u);
    EXPECT_EQ(IndexDir.series[35].offset, 3502u);
    EXPECT_EQ(IndexDir.series[35].size, 35);
    ASSERT_EQ(IndexDir.subject_count, subjects.size());
    for (size_t i = 0; i < subjects.size(); ++i) {
      EXPECT_EQ(std::string(IndexDir.subject_codes[i], 4), subjects[i]);
      EXPECT_EQ(IndexDir.subject_offsets[i], 1000u + i);
      EXPECT_EQ(IndexDir.subject_sizes[i], 10 + i);
    }
    EXPECT_EQ(db_find_subject("LAW "), subjects.empty() ? -1 : 1);
    // Above 65535, so the upper half of the offset has to be read too.
    EXPECT_EQ(IndexDir.isbn[9].offset, 70009u);
    EXPECT_EQ(IndexDir.isbn[9].size, 108);
  }
}

TEST(IndexDirectory, ADifferentDataVersionIsFatal2000WithBothVersions) {
  Disc disc(testdisc::five_books());
  disc.write("AZ09.IND", directory("1.09", {}));
  // The expected text is a regular expression, so the brackets and dots of the report are escaped.
  EXPECT_EXIT(
      {
        testsupport::report_fatal_on_stderr();
        db_load_index_directory();
      },
      ::testing::ExitedWithCode(1),
      "  fatal 2000\n  Software version = \\[1\\.10\\]  Data file version = \\[1\\.09\\]\n");
}

TEST(IndexDirectory, ACutFileIsFatal1011) {
  const std::string whole = directory("1.10", {"COMP", "LAW "});
  // 4 for the version, 3 * 36 * 6 = 648 for the tables, 2 for the count and 10 * 6 for the ISBN
  // buckets make 714; two subjects add 10 each.
  ASSERT_EQ(whole.size(), 714u + 20u);
  // The cuts fall before and inside the version, after it, after the first table (4 + 216 = 220),
  // before and inside the count, one byte short of the first subject's end at 664, and one byte
  // short of the whole.
  for (size_t length :
       {size_t{0}, size_t{3}, size_t{4}, size_t{220}, size_t{652}, size_t{653}, size_t{663}, whole.size() - 1}) {
    Disc disc(testdisc::five_books());
    disc.write("AZ09.IND", whole.substr(0, length));
    EXPECT_EXIT(
        {
          testsupport::report_fatal_on_stderr();
          db_load_index_directory();
        },
        ::testing::ExitedWithCode(1), "fatal 1011\n")
        << "cut to " << length;
  }
}

TEST(IndexDirectory, FreeingTwiceDoesNothing) {
  Disc disc(testdisc::five_books());
  disc.open();
  ASSERT_NE(IndexDir.subject_codes, nullptr);
  db_free_index_memory();
  EXPECT_EQ(IndexDir.subject_codes, nullptr);
  EXPECT_EQ(IndexDir.subject_offsets, nullptr);
  EXPECT_EQ(IndexDir.subject_sizes, nullptr);
  db_free_index_memory();
  // A lookup after freeing must find nothing instead of following the null arrays.
  EXPECT_EQ(db_find_subject("COMP"), -1);
}

TEST(IndexBlock, AnEmptyBucketIsNotRead) {
  Disc disc(testdisc::five_books());
  disc.open();
  db_close_files();  // any read would now fail
  EXPECT_EQ(db_read_index_block(INDEX_TITLE, IndexBucket{123, 0}), nullptr);
  EXPECT_EQ(IndexBlocks[INDEX_TITLE], nullptr);
}

TEST(IndexBlock, ReadsTheBucketIntoItsBlock) {
  Disc disc(testdisc::five_books());
  disc.open();
  std::string isbn = disc.read("ISBN.IND");
  ASSERT_GE(isbn.size(), 12u);
  const unsigned char* block = db_read_index_block(INDEX_ISBN, IndexBucket{0, 12});
  ASSERT_NE(block, nullptr);
  // The result is the block held in IndexBlocks, not a copy, so it is gone once
  // db_free_index_block has run.
  EXPECT_EQ(block, IndexBlocks[INDEX_ISBN]);
  EXPECT_EQ(std::memcmp(block, isbn.data(), 12), 0);
  db_free_index_block(INDEX_ISBN);
  EXPECT_EQ(IndexBlocks[INDEX_ISBN], nullptr);
}

TEST(IndexBlock, AShortReadIsFatalWithTheFilesNumber) {
  const struct {
    IndexKind kind;
    int error;
  } cases[] = {
      {INDEX_SURNAME, 1033}, {INDEX_TITLE, 1043}, {INDEX_SERIES, 1053}, {INDEX_SUBJECT, 1063}, {INDEX_ISBN, 1073}};
  for (const auto& c : cases) {
    Disc disc(testdisc::five_books());
    // Seeking past the end of a file succeeds, so offset 60000 passes the seek and the read of 100
    // bytes then comes up short.
    EXPECT_EXIT(
        {
          testsupport::report_fatal_on_stderr();
          disc.open();
          db_read_index_block(c.kind, IndexBucket{60000, 100});
        },
        ::testing::ExitedWithCode(1), "fatal " + std::to_string(c.error) + "\n")
        << c.kind;
  }
}

// One entry is the key, a zero byte, a 2-byte count and 2 bytes for each book: "SMITH" with two
// books takes 5 + 1 + 2 + 4 = 12.
std::string entry(const std::string& key, std::vector<uint16_t> books) {
  std::string e = key + '\0' + u16(static_cast<uint16_t>(books.size()));
  for (uint16_t b : books) e += u16(b);
  return e;
}

// Turns each entry into text such as "SMITH 1 300". The reader moves pos on by itself, and last
// keeps the result that ended the loop.
std::vector<std::string> scan(const std::string& bucket, BucketScan* last) {
  std::vector<std::string> out;
  KeywordEntry e;
  uint16_t pos = 0;
  auto data = reinterpret_cast<const unsigned char*>(bucket.data());
  while ((*last = db_next_keyword_entry(data, static_cast<uint16_t>(bucket.size()), &pos, &e)) == BucketScan::Entry) {
    std::string s(e.key, e.key_length);
    for (uint16_t i = 0; i < e.count; ++i) {
      s += ' ';
      s += std::to_string(db_book_at(e.books, i));
    }
    out.push_back(s);
  }
  return out;
}

TEST(KeywordBucket, ScanStopsAtTheBucketsEndOrAtABrokenEntry) {
  using V = std::vector<std::string>;
  const std::string good = entry("SMITH", {1, 300}) + entry("SMYTHE", {}) + entry("S", {65535});
  // Entries before a broken one must still come back. The explicit lengths are needed because the
  // literals contain zero bytes. The final case keeps 9 of 12 bytes: key, zero, a count of 2 and
  // half of the first number.
  const struct {
    std::string bucket;
    V entries;
    BucketScan last;
  } cases[] = {
      {"", {}, BucketScan::End},
      {good, {"SMITH 1 300", "SMYTHE", "S 65535"}, BucketScan::End},
      {good + "SO", {"SMITH 1 300", "SMYTHE", "S 65535"}, BucketScan::Broken},                    // no terminator
      {good + std::string("SO\0", 3), {"SMITH 1 300", "SMYTHE", "S 65535"}, BucketScan::Broken},  // no count
      {good + std::string("SO\0\x02\x00\x01\x00", 7), {"SMITH 1 300", "SMYTHE", "S 65535"}, BucketScan::Broken},
      {entry("SMITH", {1, 2}).substr(0, 9), {}, BucketScan::Broken},  // count runs past the end
  };
  for (const auto& c : cases) {
    BucketScan last;
    EXPECT_EQ(scan(c.bucket, &last), c.entries);
    EXPECT_EQ(last, c.last);
  }
}

TEST(SubjectBlock, TheCountIsCutToTheBlock) {
  // A count and three numbers take 8 bytes. In 7 only two numbers are whole, and 1 byte cannot
  // hold even the count.
  std::string block = u16(3) + u16(7) + u16(8) + u16(9);
  auto data = reinterpret_cast<const unsigned char*>(block.data());
  EXPECT_EQ(db_subject_block_count(data, 8), 3);
  EXPECT_EQ(db_subject_block_count(data, 7), 2);
  EXPECT_EQ(db_subject_block_count(data, 1), 0);
  // The block has room for two numbers here, but the stored count of 1 is the smaller and decides.
  block = u16(1) + u16(7) + u16(8);
  EXPECT_EQ(db_subject_block_count(reinterpret_cast<const unsigned char*>(block.data()), 6), 1);
}

}  // namespace
