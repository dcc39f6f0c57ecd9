// A stream put in front of one of the catalogue's open files (BookFile, an index file):
// reads go to the real file, which stays open behind it, and each read is reported with
// the position it started at and the bytes it gave. The real file is put back at the end.
#pragma once

#include <cstdio>
#include <functional>

namespace testsupport {

class WatchedFile {
 public:
  using OnRead = std::function<void(long position, size_t bytes)>;

  WatchedFile(std::FILE*& slot, OnRead on_read) : slot_(slot), inner_(slot), on_read_(std::move(on_read)) {
    cookie_io_functions_t io = {&WatchedFile::read, nullptr, &WatchedFile::seek, &WatchedFile::close};
    watched_ = fopencookie(this, "rb", io);
    setvbuf(watched_, nullptr, _IONBF, 0);  // each fread of the program is one read here
    slot_ = watched_;
  }
  ~WatchedFile() {
    slot_ = inner_;
    std::fclose(watched_);
  }
  WatchedFile(const WatchedFile&) = delete;
  WatchedFile& operator=(const WatchedFile&) = delete;

 private:
  static ssize_t read(void* self, char* buffer, size_t size) {
    auto* me = static_cast<WatchedFile*>(self);
    if (std::fseek(me->inner_, me->position_, SEEK_SET) != 0) return -1;
    size_t got = std::fread(buffer, 1, size, me->inner_);
    me->on_read_(me->position_, got);
    me->position_ += static_cast<long>(got);
    return static_cast<ssize_t>(got);
  }
  static int seek(void* self, off64_t* offset, int whence) {
    auto* me = static_cast<WatchedFile*>(self);
    if (whence == SEEK_SET)
      me->position_ = static_cast<long>(*offset);
    else if (whence == SEEK_CUR)
      me->position_ += static_cast<long>(*offset);
    else
      return -1;
    *offset = me->position_;
    return 0;
  }
  static int close(void*) { return 0; }

  std::FILE*& slot_;
  std::FILE* inner_;
  std::FILE* watched_ = nullptr;
  OnRead on_read_;
  long position_ = 0;
};

}  // namespace testsupport
