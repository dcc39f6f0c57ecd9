/*
 * Gives a test its own folder under the build tree, named from the process id and a counter, and
 * deletes it with the object. ScopedCwd likewise undoes a change of current directory.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  fs::path base = fs::path(SHELFDEX_BINARY_DIR) / "test-tmp";
  fs::create_directories(base);
  std::string name = "t";
  name += std::to_string(getpid());
  name += '-';
  name += std::to_string(counter++);
  path_ = base / name;
  // Process ids are reused, so a folder of the same name may be left from a run that was cut
  // short.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner rights are added back in case a test removed them, which would block the deletion.
  // Errors go to ec because a destructor must not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  fs::path p = path_ / name;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

ScopedCwd::ScopedCwd(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
ScopedCwd::~ScopedCwd() { fs::current_path(old_); }

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path realdata_dir() {
  fs::path p = fs::path(SHELFDEX_SOURCE_DIR) / ".." / "shared" / "realdata";
  std::error_code ec;
  if (fs::is_directory(p, ec)) return fs::canonical(p);
  return {};
}

}  // namespace testsupport
