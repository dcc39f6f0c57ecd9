// The program on a disk that is full or read-only, in a file system the test mounts
// (as root; elsewhere the tests are skipped): it starts with blank details, and a save
// that fails says why and keeps what was typed on the screen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "e2e/demo_disc_fixture.h"

namespace {

namespace fs = std::filesystem;

// A small memory file system mounted on a folder, full or read-only, unmounted at the end.
class SmallDisk {
 public:
  enum Kind { kFull, kReadOnly };
  SmallDisk(const fs::path& at, Kind kind) : at_(at) {
    fs::create_directories(at);
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", kind == kReadOnly ? MS_RDONLY : 0, "size=64k") == 0;
    error_ = mounted_ ? "" : std::strerror(errno);
    if (!mounted_ || kind != kFull) return;
    int fd = ::open((at / "FILLER").c_str(), O_WRONLY | O_CREAT, 0600);
    char block[4096] = {};
    while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
    }
    while (fd >= 0 && ::write(fd, block, 1) > 0) {
    }
    if (fd >= 0) ::close(fd);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }

 private:
  fs::path at_;
  bool mounted_ = false;
  std::string error_;
};

class FullDisk : public e2e::DemoDisc {
 protected:
  void run_on(SmallDisk::Kind kind, const std::string& box) {
    SmallDisk disk(dir / "run", kind);
    if (!disk.mounted()) GTEST_SKIP() << "no file system can be mounted here: " << disk.error();
    e2e::Run r = run("customer_not_saved");
    expect_script_ended(r);
    expect_golden(r, "typed", "customer/not_saved_typed");
    expect_golden(r, "not_saved", box);
    expect_golden(r, "kept", "customer/not_saved_kept");  // the details as typed, the cursor back in its field
    EXPECT_FALSE(fs::exists(dir / "run" / "CUSTOMER.DAT"));
    EXPECT_FALSE(fs::exists(dir / "run" / "CUSTOMER.NEW"));
  }
};

TEST_F(FullDisk, AFullDiskKeepsTheTypedDetailsAndSaysSo) { run_on(SmallDisk::kFull, "customer/not_saved_full"); }

TEST_F(FullDisk, AReadOnlyFolderKeepsTheTypedDetailsAndSaysSo) {
  run_on(SmallDisk::kReadOnly, "customer/not_saved_read_only");
}

}  // namespace
