/*
 * Replaces a disc folder by building the new one beside it and renaming it into place.
 * disc_folder_replace settles the real path, clears abandoned staging folders, copies over what
 * the caller does not supply, writes the supplied files, and swaps the result in last. Until that
 * swap the existing folder is only read, so an earlier failure needs no more than the removal of
 * the staging folder. The staging names carry the process id, which is how a later run tells an
 * abandoned folder from one in use.
 */
#include "disc_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// The name shares dir's parent so that a plain rename can move it into place. The form
// DIR.kind-PID-N is what remove_stale_siblings parses, so the two must change together.
fs::path sibling(const fs::path& dir, const char* kind) {
  std::random_device rd;
  return dir.parent_path() /
         (dir.filename().string() + "." + kind + "-" + std::to_string(getpid()) + "-" + std::to_string(rd() % 1000000));
}

bool write_file(const fs::path& p, const std::string& bytes, std::string& error) {
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    error = "cannot create " + p.string() + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal may interrupt write before any byte is taken; that is no failure, and the same
    // bytes are tried again. A short write just advances done.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = "cannot write " + p.string() + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename makes the folder visible, so a crash cannot expose empty files.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = "cannot write " + p.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// Swaps two paths in one step where the system can; otherwise moves the old one aside first.
bool swap_in(const fs::path& fresh, const fs::path& dir, const fs::path& old, std::string& error) {
  // RENAME_EXCHANGE needs both paths to exist and leaves no moment at which dir is absent. Any
  // failure, such as a file system without support for it, falls through to the two renames below.
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, dir.c_str(), RENAME_EXCHANGE) == 0) {
    std::error_code ec;
    fs::rename(fresh, old, ec);  // fresh now holds the previous folder
    // The new disc is already in place, so if the old one cannot be renamed it is deleted where it
    // stands, and the swap still counts as done.
    if (ec) fs::remove_all(fresh, ec);
    return true;
  }
  std::error_code ec;
  fs::rename(dir, old, ec);
  if (ec) {
    error = "cannot move " + dir.string() + " aside: " + ec.message();
    return false;
  }
  fs::rename(fresh, dir, ec);
  if (ec) {
    std::error_code back;
    // Puts the previous folder back under its own name, since the first rename had already taken
    // it away.
    fs::rename(old, dir, back);
    error = "cannot move the new disc into " + dir.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// Staging folders (DIR.new-PID-N, DIR.old-PID-N) of builds whose process has gone: a
// build killed mid-way leaves one, and nothing else would ever remove it.
void remove_stale_siblings(const fs::path& dir) {
  std::error_code ec;
  const std::string base = dir.filename().string();
  for (const auto& entry : fs::directory_iterator(dir.parent_path(), ec)) {
    std::string name = entry.path().filename().string();
    std::string rest;
    for (const char* kind : {".new-", ".old-"})
      if (name.size() > base.size() + 5 && name.compare(0, base.size(), base) == 0 &&
          name.compare(base.size(), 5, kind) == 0)
        rest = name.substr(base.size() + 5);
    // With base "disc", the name "disc.new-123-45" gives rest "123-45", so dash is 3 and the
    // process id 123. A name without a second dash, or with anything but digits and dashes, is not
    // a staging name and is left alone.
    std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789-") != std::string::npos) continue;
    pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    // Signal 0 sends nothing and just tests whether the process exists. ESRCH alone proves it
    // gone; EPERM, for one, means it runs under another user.
    if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its build may still be running
    std::error_code gone;
    fs::remove_all(entry.path(), gone);
    if (!gone) std::fprintf(stderr, "removed %s, left by a build that did not finish\n", entry.path().string().c_str());
  }
}

}  // namespace

bool disc_folder_replace(const fs::path& dir_in, const std::map<std::string, std::string>& files, std::string& error) {
  fs::path dir = fs::absolute(dir_in).lexically_normal();
  // A path given as "out/disc/" has an empty filename after normalising. Without this step the
  // staging names would lack the folder's name and land inside the folder itself.
  if (dir.filename().empty()) dir = dir.parent_path();
  std::error_code ec;
  // Renaming over the link would replace the link and not the folder behind it, so the rest works
  // on the resolved path.
  if (fs::is_symlink(dir, ec)) {
    // The disc goes into the folder the link names; the link stays as it is.
    fs::path target = fs::canonical(dir, ec);
    if (ec) {
      error = dir.string() + " is a link to " + fs::read_symlink(dir, ec).string() + ", which does not exist";
      return false;
    }
    std::fprintf(stderr, "%s is a link: building into the folder it names, %s\n", dir.string().c_str(),
                 target.string().c_str());
    dir = target;
  }
  remove_stale_siblings(dir);
  bool exists = fs::exists(dir, ec);
  if (exists && !fs::is_directory(dir, ec)) {
    error = dir.string() + " exists and is not a folder";
    return false;
  }
  if (!fs::is_directory(dir.parent_path(), ec)) {
    error = "the folder " + dir.parent_path().string() + " does not exist";
    return false;
  }
  fs::path fresh = sibling(dir, "new");
  fs::create_directory(fresh, ec);
  if (ec) {
    error = "cannot create " + fresh.string() + ": " + ec.message();
    return false;
  }
  // Expects error to be set already; its own clean-up errors are dropped so that the first cause
  // is the one reported.
  auto fail = [&] {
    std::error_code ignore;
    fs::remove_all(fresh, ignore);
    return false;
  };
  if (exists) {
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      std::string name = entry.path().filename().string();
      // Files about to be written are not copied first, so old bytes under those names do not
      // reach the new folder.
      if (files.count(name)) continue;
      fs::copy(entry.path(), fresh / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
      if (ec) {
        error = "cannot carry over " + entry.path().string() + ": " + ec.message();
        return fail();
      }
    }
    // A failed copy has returned above, so an error still held here comes from opening the folder.
    if (ec) {
      error = "cannot read " + dir.string() + ": " + ec.message();
      return fail();
    }
  }
  for (const auto& [name, bytes] : files)
    if (!write_file(fresh / name, bytes, error)) return fail();

  if (!exists) {
    fs::rename(fresh, dir, ec);
    if (ec) {
      error = "cannot move the new disc into " + dir.string() + ": " + ec.message();
      return fail();
    }
    return true;
  }
  fs::path old = sibling(dir, "old");
  if (!swap_in(fresh, dir, old, error)) return fail();
  // The new disc is in place by now, so failing to delete the old folder does not fail the build.
  fs::remove_all(old, ec);
  return true;
}
