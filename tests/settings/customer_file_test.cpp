#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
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
    custfile_steps = CUSTFILE_DEFAULT_STEPS;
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

// Every step of a save, counted: the first `allowed` go through, the next fails with
// `failure` and so do all after it. The names of the steps taken are logged.
int allowed_steps = 0;
int failure = EIO;
std::string steps_taken;
bool step(const char* name) {
  steps_taken += name;
  if (allowed_steps-- > 0) return true;
  errno = failure;
  return false;
}
size_t counted_write(const void* data, size_t size, size_t count, std::FILE* file) {
  return step("w") ? std::fwrite(data, size, count, file) : 0;
}
bool counted_flush(std::FILE* file) { return step("F") && CUSTFILE_DEFAULT_STEPS.flush_to_disk(file); }
int counted_rename(const char* from, const char* to) { return step("R") ? std::rename(from, to) : -1; }
bool counted_folder(const char* folder) { return step("D") && CUSTFILE_DEFAULT_STEPS.flush_folder(folder); }
constexpr CustfileSteps kCountedSteps = {counted_write, counted_flush, counted_rename, counted_folder};

// Twenty writes (ten members, ten line ends), the file to the disk, the rename, the folder.
const std::string kEverySave = std::string(20, 'w') + "FRD";

TEST_F(CustomerFileTest, TheNewFileReachesTheDiskBeforeItReplacesTheOldAndTheFolderAfter) {
  custfile_steps = kCountedSteps;
  allowed_steps = 1000;
  steps_taken.clear();
  custfile_save();
  EXPECT_EQ(steps_taken, kEverySave);
}

// A failure at each step in turn: before the rename the old file stays whole and the new
// one goes; at the folder's flush the new file is whole in its place. Each is fatal.
TEST_F(CustomerFileTest, ASaveFailingAtAnyStepLeavesTheOldFileOrTheNewWhole) {
  fork_death_tests_here();
  std::memset(&Customer, 'o', sizeof Customer);
  custfile_save();
  const std::string old = read_file(dir / "CUSTOMER.DAT");
  std::memset(&Customer, 'n', sizeof Customer);
  custfile_save();
  const std::string renewed = read_file(dir / "CUSTOMER.DAT");
  for (int allowed = 0; allowed < static_cast<int>(kEverySave.size()); ++allowed) {
    std::memset(&Customer, 'o', sizeof Customer);
    custfile_save();
    EXPECT_FATAL(
        {
          std::memset(&Customer, 'n', sizeof Customer);
          allowed_steps = allowed;
          failure = EIO;
          custfile_steps = kCountedSteps;
          custfile_save();
        },
        1081)
        << "failing step " << allowed;
    EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), kEverySave[allowed] == 'D' ? renewed : old) << "failing step " << allowed;
    EXPECT_FALSE(fs::exists(dir / "CUSTOMER.NEW")) << "failing step " << allowed;
  }
}

TEST_F(CustomerFileTest, AFullDiskIsReportedAsAFullDisk) {
  fork_death_tests_here();
  std::memset(&Customer, 'o', sizeof Customer);
  custfile_save();
  const std::string old = read_file(dir / "CUSTOMER.DAT");
  // The system's own full disk: the new file is the device that is always full.
  fs::create_symlink("/dev/full", dir / "CUSTOMER.NEW");
  EXPECT_EXIT(
      {
        testsupport::report_fatal_on_stderr();
        std::memset(&Customer, 'n', sizeof Customer);
        custfile_save();
      },
      ::testing::ExitedWithCode(1), "fatal 1082\n  Your details saved before are kept as they were.\n");
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), old);
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "CUSTOMER.NEW")));
  // A full disk met at the flush rather than the write says the same.
  EXPECT_FATAL(
      {
        allowed_steps = 20;
        failure = ENOSPC;
        custfile_steps = kCountedSteps;
        custfile_save();
      },
      1082);
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), old);
}

// A child saves two records in turn for ever and is killed at a random moment, again
// and again: the file is always one of the two, whole, and loads.
TEST_F(CustomerFileTest, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNewWhole) {
  CustomerDetails first, second;
  std::memset(&first, 'a', sizeof first);
  std::memset(&second, 'b', sizeof second);
  Customer = first;
  custfile_save();
  const std::string first_file = read_file(dir / "CUSTOMER.DAT");
  Customer = second;
  custfile_save();
  const std::string second_file = read_file(dir / "CUSTOMER.DAT");
  std::mt19937 random(81);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  int kills = 0;
  for (int round = 0; round < 100; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (uint64_t n = 0;; ++n) {
        Customer = n % 2 ? first : second;
        custfile_save();
      }
    }
    usleep(static_cast<useconds_t>(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    kills += WIFSIGNALED(status);
    const std::string now = read_file(dir / "CUSTOMER.DAT");
    ASSERT_TRUE(now == first_file || now == second_file) << "round " << round << ": " << now.size() << " bytes";
    custfile_load();
    EXPECT_TRUE(std::memcmp(&Customer, &first, sizeof Customer) == 0 ||
                std::memcmp(&Customer, &second, sizeof Customer) == 0);
  }
  EXPECT_EQ(kills, 100);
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
