#include "platform/printer/cups_printer.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/printer/file_printer.h"
#include "platform/printer/printer_wait.h"

namespace platform {

namespace {

// Runs one exchange with the scheduler on a thread of its own, so that the window is
// kept alive until it ends (the printing box shown before it, redraws and a close
// answered while it waits, up to its time-out). The library's settings are the
// calling thread's, so they go with the exchange.
template <typename Exchange>
uint8_t while_window_lives(Exchange exchange) {
  const std::string server = cupsServer(), user = cupsUser();
  const int port = ippPort();
  const http_encryption_t encryption = cupsEncryption();
  auto done = std::async(std::launch::async, [&] {
    cupsSetServer(server.c_str());
    ippSetPort(port);
    cupsSetUser(user.c_str());
    cupsSetEncryption(encryption);
    return exchange();
  });
  // The exchange keeps its own time-out.
  wait_keeping_window_alive(SteadyClock::time_point::max(), [&](int millis) {
    return done.wait_for(std::chrono::milliseconds(millis)) == std::future_status::ready;
  });
  return done.get();
}

constexpr uint8_t kNotSelected = kPrinterNotBusy;
constexpr uint8_t kIoError = kPrinterIoError | kPrinterSelected;
constexpr uint8_t kTimedOut = kPrinterTimeout | kPrinterSelected;

// One connection to the scheduler for one exchange, which gives up at its deadline:
// whenever a read or write has waited a little, the library asks keep_waiting.
class Scheduler {
 public:
  explicit Scheduler(double timeout_seconds) : deadline_(deadline_after(timeout_seconds)) {
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, millis_left(), nullptr);
    if (http_) httpSetTimeout(http_, kPollSeconds, keep_waiting, this);
  }
  ~Scheduler() {
    if (http_) httpClose(http_);
  }
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  http_t* http() const { return http_; }
  bool timed_out() const { return SteadyClock::now() >= deadline_; }
  // A failed exchange: time-out once the deadline has passed, otherwise what it was.
  uint8_t failure(uint8_t otherwise) const { return timed_out() ? kTimedOut : otherwise; }

 private:
  static constexpr double kPollSeconds = 0.1;
  static int keep_waiting(http_t*, void* self) { return !static_cast<Scheduler*>(self)->timed_out(); }
  int millis_left() const { return std::max(millis_until(deadline_), 1); }  // 0 would mean "do not connect"
  SteadyClock::time_point deadline_;
  http_t* http_ = nullptr;
};

std::string no_scheduler() {
  return std::string("no print scheduler answers at ") + cupsServer() + ":" + std::to_string(ippPort());
}

// The queue's resource on the scheduler and its URI.
std::string queue_resource(const std::string& name) { return "/printers/" + name; }

std::string queue_uri(const std::string& name) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   name.c_str());
  return uri;
}

// The queue a report goes to when none is named: the user's choice, else the scheduler's.
std::string chosen_default() {
  for (const char* variable : {"LPDEST", "PRINTER"})
    if (const char* name = std::getenv(variable); name && *name) return name;
  return "";
}

}  // namespace

CupsPrinter::CupsPrinter(std::string queue, Format format, double timeout_seconds)
    : queue_(std::move(queue)), format_(format), timeout_(timeout_seconds) {}

// Only requests on the connection made here: the library's own look-ups of a
// destination fall back on a connection of their own, which waits a minute and more.
uint8_t CupsPrinter::check_queue() {
  Scheduler scheduler(timeout_);
  if (!scheduler.http()) {
    last_error_ = no_scheduler();
    return scheduler.failure(kNotSelected);
  }
  std::string name = queue_.empty() ? chosen_default() : queue_;
  ipp_t* request = ippNewRequest(name.empty() ? IPP_OP_CUPS_GET_DEFAULT : IPP_OP_GET_PRINTER_ATTRIBUTES);
  if (!name.empty())
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue_uri(name).c_str());
  static const char* const kWanted[] = {"printer-name", "printer-state", "printer-is-accepting-jobs"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, kWanted);
  ipp_t* response = cupsDoRequest(scheduler.http(), request, "/");
  ipp_status_t answer = cupsLastError();
  if (!response || answer > IPP_STATUS_OK_EVENTS_COMPLETE) {
    ippDelete(response);
    if (scheduler.timed_out() || (!response && answer == IPP_STATUS_OK)) {
      last_error_ = no_scheduler();
      return scheduler.failure(kNotSelected);
    }
    last_error_ =
        (name.empty() ? "no default print queue" : "no print queue " + name) + " (" + cupsLastErrorString() + ")";
    return kNotSelected;
  }
  ipp_attribute_t* found = ippFindAttribute(response, "printer-name", IPP_TAG_NAME);
  resolved_ = found ? ippGetString(found, 0, nullptr) : name;
  ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
  ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  bool stopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
  bool refuses = accepting && !ippGetBoolean(accepting, 0);
  ippDelete(response);
  if (stopped) {
    last_error_ = "print queue " + resolved_ + " is stopped";
    return kNotSelected;
  }
  if (refuses) {
    last_error_ = "print queue " + resolved_ + " does not accept jobs";
    return kIoError;
  }
  return kPrinterReady;
}

uint8_t CupsPrinter::send(uint8_t byte) {
  if (!in_report_) {
    in_report_ = true;
    report_.clear();
    failed_ = while_window_lives([this] { return check_queue(); });
    if (failed_ == kPrinterReady)
      failed_ = 0;
    else
      tell_printer_fault(last_error_);
  }
  if (failed_) return failed_;
  report_.push_back(byte);
  return kPrinterReady;
}

uint8_t CupsPrinter::end_report() {
  uint8_t status = kPrinterReady;
  if (in_report_ && !failed_ && !report_.empty()) status = while_window_lives([this] { return submit(); });
  if (status != kPrinterReady) tell_printer_fault(last_error_);
  in_report_ = false;
  report_.clear();
  return status;
}

// One Print-Job request carrying the document: the queue takes the job whole or not at all.
uint8_t CupsPrinter::submit() {
  Scheduler scheduler(timeout_);
  http_t* http = scheduler.http();
  if (!http) {
    last_error_ = no_scheduler();
    return scheduler.failure(kNotSelected);
  }
  std::string_view raw(reinterpret_cast<const char*>(report_.data()), report_.size());
  std::string document = format_ == Format::kRaw ? std::string(raw) : cp437_to_utf8(raw);
  ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue_uri(resolved_).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Shelfdex");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
               format_ == Format::kRaw ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT);
  std::string resource = queue_resource(resolved_);
  // The length is the whole body's: the request, then the document.
  size_t length = ippLength(request) + document.size();
  bool sent = cupsSendRequest(http, request, resource.c_str(), length) == HTTP_STATUS_CONTINUE &&
              cupsWriteRequestData(http, document.data(), document.size()) == HTTP_STATUS_CONTINUE;
  ippDelete(request);
  ipp_t* response = sent ? cupsGetResponse(http, resource.c_str()) : nullptr;
  ipp_status_t answer = cupsLastError();
  ippDelete(response);
  if (response && answer <= IPP_STATUS_OK_EVENTS_COMPLETE) return kPrinterReady;
  last_error_ = scheduler.timed_out() ? no_scheduler() : cupsLastErrorString();
  if (answer == IPP_STATUS_ERROR_NOT_FOUND) return kNotSelected;
  return scheduler.failure(kIoError);
}

}  // namespace platform
