#include "platform/printer/file_printer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

uint8_t printer_status_of_errno(int e) {
  switch (e) {
    case ENOSPC:
    case EIO:
    case EDQUOT:
    case EFBIG:
    case EROFS: return kPrinterIoError | kPrinterSelected;
    case ETIMEDOUT:
    case EAGAIN: return kPrinterTimeout | kPrinterSelected;
    default:  // ENOENT, ENODEV, ENXIO, EACCES, EPIPE, ...: nobody to print to
      return kPrinterNotBusy;
  }
}

void tell_printer_fault(const std::string& cause) { std::fprintf(stderr, "shelfdex: printer: %s\n", cause.c_str()); }

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) ::close(fd_);
}

uint8_t FilePrinter::send(uint8_t byte) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      int e = errno;
      tell_printer_fault("cannot open " + path_ + ": " + std::strerror(e));
      return printer_status_of_errno(e);
    }
  }
  if (report_start_ < 0) report_start_ = ::lseek(fd_, 0, SEEK_END);
  for (;;) {
    ssize_t n = ::write(fd_, &byte, 1);
    if (n == 1) return kPrinterReady;
    if (n < 0 && errno == EINTR) continue;
    return drop_report(n < 0 ? errno : EIO);
  }
}

uint8_t FilePrinter::drop_report(int error) {
  // What the report wrote goes (a pipe or a device cannot be cut, and keeps it), and
  // the file is closed so that the next report tries afresh (the disk may have room).
  tell_printer_fault("cannot write " + path_ + ": " + std::strerror(error));
  if (report_start_ >= 0 && ::ftruncate(fd_, report_start_) != 0)
    tell_printer_fault("cannot cut the failed report off " + path_ + ": " + std::strerror(errno));
  ::close(fd_);
  fd_ = -1;
  report_start_ = -1;
  return printer_status_of_errno(error);
}

uint8_t FilePrinter::end_report() {
  // The report is on the disk before it counts as printed; a file that cannot be
  // synchronised (a pipe, a terminal) has nothing more to do.
  if (fd_ < 0 || ::fdatasync(fd_) == 0 || errno == EINVAL || errno == EROFS) {
    report_start_ = -1;
    return kPrinterReady;
  }
  return drop_report(errno);
}

}  // namespace platform
