// Where the printout goes. Every sink takes the program's bytes (CP437, CR LF, form
// feeds) and answers with the BIOS status byte, also for the end of a report.
//
//   file:PATH         appends the bytes to a file, as sent (default PRINTER.TXT in the
//                     current directory)
//   device:PATH       writes them to a raw line printer device
//   cups:[QUEUE]      collects a report and submits it to a print queue as a UTF-8
//                     text job (the default destination when QUEUE is empty)
//   cups-raw:[QUEUE]  the same as one raw job of the CP437 bytes
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"

namespace platform {

inline constexpr const char* kDefaultPrinterFile = "PRINTER.TXT";
inline constexpr const char* kDefaultPrinterDest = "file:PRINTER.TXT";

// How long a device may refuse a byte, or a print scheduler keep silent, before the
// printout answers time-out, like the BIOS's own wait for a printer that does not answer.
inline constexpr double kDefaultPrinterTimeout = 10.0;

struct PrinterDest {
  enum Kind { kFile, kDevice, kCups, kCupsRaw } kind = kFile;
  std::string target;  // the path, or the queue (empty: default destination)
};

// Parses a --printer value; false for anything else (no prefix, empty path).
bool parse_printer_dest(const std::string& text, PrinterDest& out);

std::unique_ptr<Printer> make_printer(const PrinterDest& dest, double timeout_seconds = kDefaultPrinterTimeout);

}  // namespace platform
