// The printout as a file: the bytes are appended as they are sent, in the program's
// CP437 exactly as a printer of its time would get them, so a file holds what the
// paper would have (CR LF line ends, a form feed after each report). The file is
// opened at the first byte, so a run that prints nothing leaves no file. The end of a
// report waits until the file is on the disk. A report that fails (a full disk) is cut
// off the file again, which is left as it was before the report.
#pragma once

#include <string>

#include <sys/types.h>

#include "platform/machine.h"

namespace platform {

class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  uint8_t send(uint8_t byte) override;
  uint8_t end_report() override;

 private:
  uint8_t drop_report(int error);

  std::string path_;
  int fd_ = -1;
  off_t report_start_ = -1;  // the file's length before the report under way
};

// The BIOS status of a failed open or write: a disk that is full or failing is an I/O
// error, a path that leads nowhere is a printer not selected.
uint8_t printer_status_of_errno(int error_number);

// Writes the real cause of a failed printout to standard error, as "shelfdex: printer:
// CAUSE": the program's box says the same for every fault, and a mistyped queue or a
// missing folder must not pass for a paper problem.
void tell_printer_fault(const std::string& cause);

}  // namespace platform
