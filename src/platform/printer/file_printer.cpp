#include "platform/printer/file_printer.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

uint8_t printer_status_of_errno(int e) {
  switch (e) {
    case ENOSPC:
    case EIO:
    case EDQUOT:
    case EFBIG:
    case EROFS:
      return kPrinterIoError | kPrinterSelected;
    case ETIMEDOUT:
    case EAGAIN:
      return kPrinterTimeout | kPrinterSelected;
    default:  // ENOENT, ENODEV, ENXIO, EACCES, EPIPE, ...: nobody to print to
      return kPrinterNotBusy;
  }
}

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) ::close(fd_);
}

uint8_t FilePrinter::send(uint8_t byte) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return printer_status_of_errno(errno);
  }
  for (;;) {
    ssize_t n = ::write(fd_, &byte, 1);
    if (n == 1) return kPrinterReady;
    if (n < 0 && errno == EINTR) continue;
    int e = n < 0 ? errno : EIO;
    // Closed so that the next report tries afresh (the disk may have room again).
    ::close(fd_);
    fd_ = -1;
    return printer_status_of_errno(e);
  }
}

uint8_t FilePrinter::end_report() {
  // The report is on the disk before it counts as printed; a file that cannot be
  // synchronised (a pipe, a terminal) has nothing more to do.
  if (fd_ < 0 || ::fdatasync(fd_) == 0 || errno == EINVAL || errno == EROFS) return kPrinterReady;
  uint8_t status = printer_status_of_errno(errno);
  ::close(fd_);
  fd_ = -1;
  return status;
}

}  // namespace platform
