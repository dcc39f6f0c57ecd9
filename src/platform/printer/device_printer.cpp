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
#include "platform/printer/printer_wait.h"

namespace platform {

namespace {

bool is_fifo(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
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
  // Non-blocking, so that neither the open nor a write can hang.
  int e = 0;
  auto attempt = [&] {
    do {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      e = fd_ < 0 ? errno : 0;
    } while (e == EINTR);
  };
  attempt();
  // A FIFO with no reader refuses the open (ENXIO) until one comes, as a printer that
  // does not answer: asked again every little while, until the time-out.
  if (e == ENXIO && is_fifo(path_)) {
    bool answered = wait_keeping_window_alive(deadline_after(timeout_), [&](int millis) {
      std::this_thread::sleep_for(std::chrono::milliseconds(millis));
      attempt();
      return e != ENXIO;
    });
    if (!answered) {
      tell_printer_fault(path_ + ": nothing reads from it");
      return kPrinterTimeout | kPrinterSelected;
    }
  }
  if (fd_ >= 0) return kPrinterReady;
  tell_printer_fault("cannot open " + path_ + ": " + std::strerror(e));
  return device_status_of_errno(e);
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
      bool room = wait_keeping_window_alive(deadline, [this](int millis) {
        pollfd p{fd_, POLLOUT, 0};
        return ::poll(&p, 1, millis) > 0;
      });
      if (room) {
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
