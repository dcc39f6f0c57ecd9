// A print queue: the bytes of a report are collected and submitted at its end as one
// raw job (the queue passes them to the printer untouched). A queue that does not
// exist makes the report's first byte answer "not selected", one that does not
// accept jobs "I/O error"; a job the queue refused makes the next report's first byte
// answer "I/O error", since the end of a report has no answer of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace platform {

class CupsPrinter : public Printer {
 public:
  explicit CupsPrinter(std::string queue) : queue_(std::move(queue)) {}
  uint8_t send(uint8_t byte) override;
  void end_report() override;
  // Why the last check or submission failed (for messages and tests).
  const std::string& last_error() const { return last_error_; }

 private:
  uint8_t check_queue();
  bool submit();
  std::string queue_;           // as asked for; empty: the default destination
  std::string resolved_;        // the queue of the report being collected
  std::vector<uint8_t> report_;
  bool in_report_ = false;
  uint8_t failed_ = 0;          // status of every byte of a failed report
  uint8_t pending_ = 0;         // answer owed from a refused job
  std::string last_error_;
};

}  // namespace platform
