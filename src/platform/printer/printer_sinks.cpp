/*
 * Splits a destination string into a kind and a target and builds the matching printer from them,
 * opening no path and asking for no queue yet.
 */
#include "platform/printer/printer_sinks.h"

#include "platform/printer/cups_printer.h"
#include "platform/printer/device_printer.h"
#include "platform/printer/file_printer.h"

namespace platform {

bool parse_printer_dest(const std::string& text, PrinterDest& out) {
  auto take = [&](const char* prefix, PrinterDest::Kind kind, bool may_be_empty) {
    std::string p(prefix);
    if (text.compare(0, p.size(), p) != 0) return false;
    std::string rest = text.substr(p.size());
    if (rest.empty() && !may_be_empty) return false;
    // Written on a match alone, so a failed parse leaves the caller's value as it was.
    out = {kind, rest};
    return true;
  };
  // The colon belongs to the prefix: cups-raw:lp fails the cups: test at its fifth character, so
  // the order of these tests does not matter.
  return take("file:", PrinterDest::kFile, false) || take("device:", PrinterDest::kDevice, false) ||
         take("cups:", PrinterDest::kCups, true) || take("cups-raw:", PrinterDest::kCupsRaw, true);
}

std::unique_ptr<Printer> make_printer(const PrinterDest& dest, double timeout_seconds) {
  switch (dest.kind) {
    case PrinterDest::kDevice: return std::make_unique<DevicePrinter>(dest.target, timeout_seconds);
    case PrinterDest::kCups:
      return std::make_unique<CupsPrinter>(dest.target, CupsPrinter::Format::kText, timeout_seconds);
    case PrinterDest::kCupsRaw:
      return std::make_unique<CupsPrinter>(dest.target, CupsPrinter::Format::kRaw, timeout_seconds);
    case PrinterDest::kFile: break;
  }
  return std::make_unique<FilePrinter>(dest.target);
}

}  // namespace platform
