// Opening the files the program reads (disc files, the customer file) so that no read
// can run without end: only a regular file is read. A folder, a device (a link to
// /dev/zero) or a pipe in a file's place is refused at once, without waiting for a pipe
// to get a writer.
#pragma once

#include <cstdint>
#include <cstdio>

namespace platform {

struct OpenedFile {
  std::FILE* file = nullptr;  // open for reading in binary mode, or null
  uint64_t length = 0;        // bytes, when open
  // Why a file that exists is not read ("a folder", "a device", "a pipe or socket"),
  // or null; when file and refused are both null, errno says why it could not be opened.
  const char* refused = nullptr;
};

OpenedFile open_regular_file(const char* path);

}  // namespace platform
