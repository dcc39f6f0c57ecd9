/*
 * Opens a path and hands back a stream only for a regular file. The type is tested on the open
 * descriptor, not the path, so the file tested is the one read.
 */
#include "platform/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a pipe or socket";
}

}  // namespace

OpenedFile open_regular_file(const char* path) {
  OpenedFile opened;
  // Not blocking, so that opening a pipe with no writer returns.
  int fd = path ? ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
  if (fd < 0) return opened;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // close may change errno, so the reason is kept across it.
    int error = errno;
    ::close(fd);
    errno = error;
    return opened;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    opened.refused = kind_of(st.st_mode);
    return opened;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream owns the descriptor and fclose closes it; on failure it must be closed
  // here.
  opened.file = ::fdopen(fd, "rb");
  if (!opened.file) {
    int error = errno;
    ::close(fd);
    errno = error;
    return opened;
  }
  opened.length = static_cast<uint64_t>(st.st_size);
  return opened;
}

}  // namespace platform
