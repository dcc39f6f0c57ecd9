// A fresh folder under the build tree for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes a file below the folder.
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// Runs fn with the current directory set to dir, restoring it afterwards.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::filesystem::path& dir);
  ~ScopedCwd();

 private:
  std::filesystem::path old_;
};

std::string read_file(const std::filesystem::path& p);

// Folder of the real third-party book data, or empty when it is not there.
std::filesystem::path realdata_dir();

}  // namespace testsupport
