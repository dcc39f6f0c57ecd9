#include "platform/printer/device_printer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/printer/file_printer.h"

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

SteadyClock::time_point deadline_after(double seconds) {
  return SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

int millis_until(SteadyClock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// A printer driver reports paper out as ENOSPC (the parallel port's does); every other
// failure means what it means for a file.
uint8_t device_status_of_errno(int e) {
  return e == ENOSPC ? kPrinterOutOfPaper | kPrinterSelected : printer_status_of_errno(e);
}

}  // namespace

DevicePrinter::DevicePrinter(std::string path, double timeout_seconds)
    : path_(std::move(path)), timeout_(timeout_seconds) {
  // A reader that goes away must give a status, not end the process.
  std::signal(SIGPIPE, SIG_IGN);
}

DevicePrinter::~DevicePrinter() { close_device(); }

void DevicePrinter::close_device() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

uint8_t DevicePrinter::open_device() {
  // Non-blocking, so that neither the open nor a write can hang: a FIFO with no
  // reader refuses the open (ENXIO) until one comes, as a printer that does not answer.
  auto deadline = deadline_after(timeout_);
  for (;;) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ >= 0) return kPrinterReady;
    int e = errno;
    if (e == EINTR) continue;
    struct stat st;
    bool fifo = ::stat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    if (e != ENXIO || !fifo) {
      tell_printer_fault("cannot open " + path_ + ": " + std::strerror(e));
      return device_status_of_errno(e);
    }
    if (SteadyClock::now() >= deadline) {
      tell_printer_fault(path_ + ": nothing reads from it");
      return kPrinterTimeout | kPrinterSelected;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

uint8_t DevicePrinter::send(uint8_t byte) {
  // Opened at once, so that an absent printer fails the report's first byte.
  if (fd_ < 0) {
    line_.clear();
    uint8_t status = open_device();
    if (fd_ < 0) return status;
  }
  line_ += static_cast<char>(byte);
  if (byte != '\n' && byte != '\f' && line_.size() < 512) return kPrinterReady;
  return flush();
}

uint8_t DevicePrinter::end_report() { return flush(); }

uint8_t DevicePrinter::flush() {
  std::string bytes;
  bytes.swap(line_);  // a failed line is not sent again with the next report
  if (bytes.empty()) return kPrinterReady;
  if (fd_ < 0) {
    uint8_t status = open_device();
    if (fd_ < 0) return status;
  }
  size_t done = 0;
  auto deadline = deadline_after(timeout_);
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      deadline = deadline_after(timeout_);  // the printer is taking bytes
      continue;
    }
    int e = n < 0 ? errno : EIO;
    if (e == EINTR) continue;
    if (e == EAGAIN || e == EWOULDBLOCK) {
      int wait = millis_until(deadline);
      if (wait > 0) {
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, wait);
        // Some printer drivers answer "writable" at once and refuse again: no busy spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      e = ETIMEDOUT;
    }
    // The next report opens the device afresh.
    tell_printer_fault("cannot write " + path_ + ": " + std::strerror(e));
    close_device();
    return device_status_of_errno(e);
  }
  return kPrinterReady;
}

}  // namespace platform
