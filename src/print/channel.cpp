#include <cstring>

#include "platform/machine.h"
#include "print/print.h"

namespace {

// The BIOS status byte read in the order the PC program reads it.
PrinterStatus status_of(uint8_t bios) {
  if (bios & platform::kPrinterTimeout) return PrinterStatus::TIMEOUT;
  if (bios & platform::kPrinterIoError) return PrinterStatus::IO_ERROR;
  if (!(bios & platform::kPrinterSelected)) return PrinterStatus::NOT_SELECTED;
  if (bios & platform::kPrinterOutOfPaper) return PrinterStatus::OUT_OF_PAPER;
  return PrinterStatus::OK;
}

}  // namespace

PrinterStatus print_bytes(const char* text, uint16_t length) {
  platform::Printer& printer = platform::machine().printer();
  for (uint16_t i = 0; i < length; ++i) {
    PrinterStatus status = status_of(printer.send(static_cast<uint8_t>(text[i])));
    if (status != PrinterStatus::OK) return status;
  }
  return PrinterStatus::OK;
}

PrinterStatus print_text(const char* text) { return print_bytes(text, static_cast<uint16_t>(std::strlen(text))); }

PrinterStatus print_line(const char* text) {
  PrinterStatus status = print_text(text);
  return status != PrinterStatus::OK ? status : print_text("\r\n");
}

PrinterStatus print_end_report(PrinterStatus status) {
  // Told also after a failure, so that the printer drops or delivers what it took.
  PrinterStatus handed_on = status_of(platform::machine().printer().end_report());
  return status != PrinterStatus::OK ? status : handed_on;
}
