// A print queue of the scheduler. The bytes of a report are collected and submitted at
// its end as one job, and the outcome of that submission is the report's:
//
//   text  the report as UTF-8 text (converted from CP437, form feeds kept as page
//         breaks), which the queue's own filters lay out for whatever printer it has
//   raw   the CP437 bytes untouched, for a queue that leads to a line printer
//
// The queue is asked for at the first byte of a report, so that one that cannot print
// fails the report before anything is collected. Every exchange with the scheduler
// (finding the queue, submitting the job) gives up after the time-out.
//
// What each failure answers (the BIOS bits the program reads):
//   no scheduler, no such queue, a stopped queue      not selected
//   the scheduler silent for the time-out             time-out
//   a queue that refuses jobs, a job it refuses       I/O error
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace platform {

class CupsPrinter : public Printer {
 public:
  enum class Format { kText, kRaw };
  CupsPrinter(std::string queue, Format format, double timeout_seconds);
  uint8_t send(uint8_t byte) override;
  uint8_t end_report() override;
  // Why the last check or submission failed (for messages and tests).
  const std::string& last_error() const { return last_error_; }

 private:
  uint8_t check_queue();
  uint8_t submit();
  std::string queue_;  // as asked for; empty: the default destination
  Format format_;
  double timeout_;
  std::string resolved_;  // the queue of the report being collected
  std::vector<uint8_t> report_;
  bool in_report_ = false;
  uint8_t failed_ = 0;  // status of every byte of a failed report
  std::string last_error_;
};

}  // namespace platform
