#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "settings/customer_file.h"
#include "support/fatal_report.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;

constexpr int kWidths[10] = {47, 47, 47, 47, 47, 8, 47, 20, 20, 8};

std::string blank_file() {
  std::string s;
  for (int w : kWidths) s += std::string(w, ' ') + "\r\n";
  return s;
}

class CustomerFileTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  testsupport::ScopedCwd cwd{dir.path()};
  void TearDown() override {
    custfile_write = std::fwrite;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  // The child of a death test must work in this test's folder, which a re-executed
  // child would make anew: fork it where it stands.
  void fork_death_tests_here() { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_F(CustomerFileTest, MissingFileIsCreatedWithTenLinesOfSpaces) {
  std::memset(&Customer, 'x', sizeof Customer);
  custfile_load();
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), blank_file());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&Customer), sizeof Customer), std::string(338, ' '));
  EXPECT_FALSE(fs::exists(dir / "CUSTOMER.NEW"));
}

TEST_F(CustomerFileTest, SaveThenLoadGivesBackTheSameBytes) {
  char* raw = reinterpret_cast<char*>(&Customer);
  for (size_t i = 0; i < sizeof Customer; ++i) raw[i] = static_cast<char>(i % 7 == 0 ? ' ' : 'A' + i % 26);
  std::memcpy(Customer.company, "Price \x9C" "12", 9);  // the pound sign survives
  CustomerDetails saved = Customer;
  custfile_save();
  std::string first = read_file(dir / "CUSTOMER.DAT");
  ASSERT_EQ(first.size(), 338u + 20u);

  std::memset(&Customer, 0, sizeof Customer);
  custfile_load();
  EXPECT_EQ(std::memcmp(&Customer, &saved, sizeof Customer), 0);
  custfile_save();
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), first);
}

TEST_F(CustomerFileTest, LinesAreCutOrPaddedToTheirMembers) {
  std::string overlong(300, 'L');  // longer than a line is read: must not spill over
  dir.write("CUSTOMER.DAT", std::string(60, 'C') + "\r\n" + "ab\n" + overlong + "\n" + "line four");
  custfile_load();
  EXPECT_EQ(std::string(Customer.company, 47), std::string(47, 'C'));
  EXPECT_EQ(std::string(Customer.address1, 47), "ab" + std::string(45, ' '));
  EXPECT_EQ(std::string(Customer.address2, 47), std::string(47, 'L'));
  EXPECT_EQ(std::string(Customer.address3, 47), "line four" + std::string(38, ' '));
  // Fewer than ten lines: the members after the last one stay spaces.
  EXPECT_EQ(std::string(Customer.address4, 47), std::string(47, ' '));
  EXPECT_EQ(std::string(Customer.customer_number, 8), std::string(8, ' '));
}

// Lets the first `allowed` writes through, then fails every one.
int allowed_writes = 0;
size_t failing_write(const void* data, size_t size, size_t count, std::FILE* file) {
  if (allowed_writes-- > 0) return std::fwrite(data, size, count, file);
  return 0;
}

TEST_F(CustomerFileTest, WriteFailingHalfWayKeepsTheOldContents) {
  fork_death_tests_here();
  std::memset(&Customer, 'o', sizeof Customer);
  custfile_save();
  std::string old = read_file(dir / "CUSTOMER.DAT");

  EXPECT_FATAL(
      {
        std::memset(&Customer, 'n', sizeof Customer);
        allowed_writes = 7;
        custfile_write = failing_write;
        custfile_save();
      },
      1081);
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), old);
  EXPECT_FALSE(fs::exists(dir / "CUSTOMER.NEW"));
}

TEST_F(CustomerFileTest, NewFileThatCannotBeCreatedKeepsTheOldContents) {
  fork_death_tests_here();
  std::memset(&Customer, 'o', sizeof Customer);
  custfile_save();
  std::string old = read_file(dir / "CUSTOMER.DAT");
  fs::create_directory(dir / "CUSTOMER.NEW");  // stands in the way of the new file
  EXPECT_FATAL(custfile_save(), 1081);
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), old);
}

TEST_F(CustomerFileTest, ReadOnlyDirectory) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root: a read-only directory can still be written";
  fork_death_tests_here();
  std::memset(&Customer, 'o', sizeof Customer);
  custfile_save();
  std::string old = read_file(dir / "CUSTOMER.DAT");
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FATAL(custfile_save(), 1081);
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), old);
}

TEST_F(CustomerFileTest, UnreadableFileIsFatal) {
  fs::create_directory(dir / "CUSTOMER.DAT");  // exists, but cannot be read as a file
  EXPECT_FATAL(custfile_load(), 1081);
}

}  // namespace
