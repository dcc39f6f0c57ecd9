/*
 * Forces file data and folder entries onto the disk, reporting failures through errno.
 */
#include "platform/durable_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool flush_to_disk(std::FILE* file) {
  // fsync covers only what has left the library's buffer, so this comes first.
  if (std::fflush(file) != 0) return false;
  return fsync(fileno(file)) == 0;
}

bool flush_folder_to_disk(const char* folder) {
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool flushed = fsync(fd) == 0;
  int error = errno;
  close(fd);
  errno = error;
  return flushed;
}

bool is_disk_full(int error) { return error == ENOSPC || error == EDQUOT; }

}  // namespace platform
