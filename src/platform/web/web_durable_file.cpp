// In the browser the files live in memory and the working folder is mirrored into
// IndexedDB: a file is on the disk once the mirror holds it. The mirror is written in
// one IndexedDB transaction, so a closed tab leaves the old or the new files, and a Web
// Lock keeps two tabs of the site from comparing and writing the mirror at once.
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "platform/durable_file.h"

// The macro holds JavaScript, which the C++ layout would break.
// clang-format off
// 0 when the mirror holds the files; else an errno value (ENOSPC: the site's storage quota).
EM_ASYNC_JS(int, page_sync_files, (int no_space, int io_error), { return await ShelfdexPage.syncFiles(no_space, io_error); });
// clang-format on

namespace platform {

bool flush_to_disk(std::FILE* file) { return std::fflush(file) == 0; }

bool flush_folder_to_disk(const char*) {
  int error = page_sync_files(ENOSPC, EIO);
  if (error == 0) return true;
  errno = error;
  return false;
}

bool is_disk_full(int error) { return error == ENOSPC || error == EDQUOT; }

}  // namespace platform
