// Writing a file so that it survives a power cut: its data pushed through the library's
// buffer and the system's cache onto the disk, and the folder's own record of a name
// made durable after a rename into it, as databases do.
#pragma once

#include <cstdio>

namespace platform {

// The file's buffered data written and put on the disk. False on failure, errno saying
// why.
bool flush_to_disk(std::FILE* file);

// The folder's entries (a file just renamed into it) put on the disk. False on failure,
// errno saying why.
bool flush_folder_to_disk(const char* folder);

// True for the errors a full disk (or a full quota) gives.
bool is_disk_full(int error);

}  // namespace platform
