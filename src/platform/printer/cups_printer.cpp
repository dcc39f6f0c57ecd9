#include "platform/printer/cups_printer.h"

#include <cups/cups.h>

#include <cstring>

namespace platform {

uint8_t CupsPrinter::check_queue() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
  if (!dest) {
    last_error_ = queue_.empty() ? "no default print queue" : "no print queue " + queue_;
    return kPrinterNotBusy;
  }
  resolved_ = dest->name;
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  bool refuses = accepting && (std::strcmp(accepting, "false") == 0 || std::strcmp(accepting, "0") == 0);
  cupsFreeDests(1, dest);
  if (refuses) {
    last_error_ = "print queue " + resolved_ + " does not accept jobs";
    return kPrinterIoError | kPrinterSelected;
  }
  return kPrinterReady;
}

uint8_t CupsPrinter::send(uint8_t byte) {
  if (!in_report_) {
    in_report_ = true;
    report_.clear();
    failed_ = pending_ ? pending_ : check_queue();
    if (failed_ == kPrinterReady) failed_ = 0;
    pending_ = 0;
  }
  if (failed_) return failed_;
  report_.push_back(byte);
  return kPrinterReady;
}

void CupsPrinter::end_report() {
  if (in_report_ && !failed_ && !report_.empty() && !submit()) pending_ = kPrinterIoError | kPrinterSelected;
  in_report_ = false;
  report_.clear();
}

bool CupsPrinter::submit() {
  int job = cupsCreateJob(CUPS_HTTP_DEFAULT, resolved_.c_str(), "Shelfdex", 0, nullptr);
  if (job == 0) {
    last_error_ = cupsLastErrorString();
    return false;
  }
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, resolved_.c_str(), job, "report", CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    last_error_ = cupsLastErrorString();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, resolved_.c_str(), job, 0);
    return false;
  }
  bool wrote = cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(report_.data()),
                                    report_.size()) == HTTP_STATUS_CONTINUE;
  ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, resolved_.c_str());
  if (!wrote || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
    last_error_ = cupsLastErrorString();
    return false;
  }
  return true;
}

}  // namespace platform
