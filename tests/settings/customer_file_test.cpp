#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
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
  std::memcpy(Customer.company,
              "Price \x9C"
              "12",
              9);  // the pound sign survives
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
// one goes; at the folder's flush the new file is whole in its place. None ends the
// program, and the record keeps what was typed.
TEST_F(CustomerFileTest, ASaveFailingAtAnyStepLeavesTheOldFileOrTheNewWhole) {
  std::memset(&Customer, 'o', sizeof Customer);
  custfile_save();
  const std::string old = read_file(dir / "CUSTOMER.DAT");
  std::memset(&Customer, 'n', sizeof Customer);
  custfile_save();
  const std::string renewed = read_file(dir / "CUSTOMER.DAT");
  const CustomerDetails typed = Customer;
  for (int allowed = 0; allowed < static_cast<int>(kEverySave.size()); ++allowed) {
    SCOPED_TRACE("failing step " + std::to_string(allowed));
    std::memset(&Customer, 'o', sizeof Customer);
    custfile_save();
    Customer = typed;
    allowed_steps = allowed;
    failure = EIO;
    custfile_steps = kCountedSteps;
    const CustfileSaveResult result = custfile_save();
    custfile_steps = CUSTFILE_DEFAULT_STEPS;
    const bool at_folder = kEverySave[allowed] == 'D';
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.replaced, at_folder);
    EXPECT_TRUE(result.had_file);
    EXPECT_FALSE(result.disk_full);
    EXPECT_EQ(result.error, EIO);
    EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), at_folder ? renewed : old);
    EXPECT_FALSE(fs::exists(dir / "CUSTOMER.NEW"));
    EXPECT_EQ(std::memcmp(&Customer, &typed, sizeof Customer), 0);
  }
}

// What the user is told: the design's text of the error, and only what is true of the
// file ("kept" only where there was one).
TEST_F(CustomerFileTest, AFullDiskIsReportedAsAFullDisk) {
  testsupport::install_numbered_literals();
  std::memset(&Customer, 'o', sizeof Customer);
  custfile_save();
  const std::string old = read_file(dir / "CUSTOMER.DAT");
  // The system's own full disk: the new file is the device that is always full.
  fs::create_symlink("/dev/full", dir / "CUSTOMER.NEW");
  std::memset(&Customer, 'n', sizeof Customer);
  CustfileSaveResult result = custfile_save();
  EXPECT_FALSE(result.saved);
  EXPECT_TRUE(result.disk_full);
  EXPECT_EQ(custfile_failure_text(result),
            (std::vector<std::string>{"fatal 1082", "Your details saved before are kept as they were.",
                                      "Your details stay on the screen: free some space and press F5 again."}));
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), old);
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "CUSTOMER.NEW")));
  // A full disk met at the flush rather than the write says the same.
  allowed_steps = 20;
  failure = ENOSPC;
  custfile_steps = kCountedSteps;
  result = custfile_save();
  EXPECT_TRUE(result.disk_full);
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), old);
  // With no file before, nothing is claimed kept.
  fs::remove(dir / "CUSTOMER.DAT");
  allowed_steps = 0;
  result = custfile_save();
  EXPECT_FALSE(result.had_file);
  EXPECT_EQ(custfile_failure_text(result)[1], "No details had been saved before.");
  EXPECT_FALSE(fs::exists(dir / "CUSTOMER.DAT"));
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
  testsupport::install_numbered_literals();
  std::memset(&Customer, 'o', sizeof Customer);
  custfile_save();
  std::string old = read_file(dir / "CUSTOMER.DAT");
  fs::create_directory(dir / "CUSTOMER.NEW");  // stands in the way of the new file
  const CustfileSaveResult result = custfile_save();
  EXPECT_FALSE(result.saved);
  EXPECT_FALSE(result.disk_full);
  EXPECT_EQ(custfile_failure_text(result),
            (std::vector<std::string>{"fatal 1081", "CUSTOMER.NEW could not be written (Is a directory).",
                                      "Your details saved before are kept as they were.",
                                      "Your details stay on the screen: press F5 to save them again."}));
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), old);
}

// Where no file can be made (a read-only folder, a full disk) the program still starts,
// with blank details; the save the user asks for says why.
TEST_F(CustomerFileTest, NoFileAndNoneCanBeMadeStartsBlank) {
  fs::create_directory(dir / "CUSTOMER.NEW");
  std::memset(&Customer, 'x', sizeof Customer);
  custfile_load();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&Customer), sizeof Customer), std::string(338, ' '));
  EXPECT_FALSE(fs::exists(dir / "CUSTOMER.DAT"));
  EXPECT_FALSE(custfile_save().saved);
}

TEST_F(CustomerFileTest, ReadOnlyDirectory) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root: a read-only directory can still be written";
  std::memset(&Customer, 'o', sizeof Customer);
  custfile_save();
  std::string old = read_file(dir / "CUSTOMER.DAT");
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const CustfileSaveResult result = custfile_save();
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.error, EACCES);
  EXPECT_EQ(read_file(dir / "CUSTOMER.DAT"), old);
}

// A file the record cannot come from is damaged, and says so with its name; a zero byte
// would cut its member short without a word.
TEST_F(CustomerFileTest, ADamagedFileIsFatalAndNamed) {
  fork_death_tests_here();
  const struct {
    const char* what;
    std::function<void()> make;
    const char* says;
  } cases[] = {
      {"a folder", [&] { fs::create_directory(dir / "CUSTOMER.DAT"); }, "it is a folder, not a file"},
      {"an endless device", [&] { fs::create_symlink("/dev/zero", dir / "CUSTOMER.DAT"); },
       "it is a device, not a file"},
      {"a pipe", [&] { ASSERT_EQ(mkfifo((dir / "CUSTOMER.DAT").c_str(), 0600), 0); },
       "it is a pipe or socket, not a file"},
      {"too long", [&] { dir.write("CUSTOMER.DAT", blank_file() + std::string(2200, 'x')); },
       "2558 bytes, more than such a file holds \\(2510\\)"},
      {"a zero byte", [&] { dir.write("CUSTOMER.DAT", std::string("AB\0CD\r\n", 6) + blank_file()); },
       "a zero byte at offset 2"},
  };
  for (const auto& c : cases) {
    c.make();
    EXPECT_EXIT(
        {
          testsupport::report_fatal_on_stderr();
          custfile_load();
        },
        ::testing::ExitedWithCode(1), std::string("fatal 1081\n  CUSTOMER.DAT is damaged: ") + c.says + "\\.\n")
        << c.what;
    fs::remove_all(dir / "CUSTOMER.DAT");
  }
}

}  // namespace
