#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/printer/printer_sinks.h"
#include "support/temp_dir.h"

namespace {

using platform::PrinterDest;
using testsupport::TempDir;

// The PrinterStatus the print channel makes of a BIOS status byte.
int channel_status(uint8_t s) {
  if (s & platform::kPrinterTimeout) return 1;
  if (s & platform::kPrinterIoError) return 3;
  if (!(s & platform::kPrinterSelected)) return 2;
  if (s & platform::kPrinterOutOfPaper) return 4;
  return 0;
}

int send_all(platform::Printer& p, const std::string& bytes) {
  for (char c : bytes) {
    int s = channel_status(p.send(static_cast<uint8_t>(c)));
    if (s) return s;
  }
  return 0;
}

TEST(PrinterDest, ParsesTheThreeKinds) {
  struct Case {
    const char* text;
    bool ok;
    PrinterDest::Kind kind;
    const char* target;
  } cases[] = {
      {"file:PRINTER.TXT", true, PrinterDest::kFile, "PRINTER.TXT"},
      {"file:/tmp/a b.txt", true, PrinterDest::kFile, "/tmp/a b.txt"},
      {"device:/dev/usb/lp0", true, PrinterDest::kDevice, "/dev/usb/lp0"},
      {"cups:", true, PrinterDest::kCups, ""},
      {"cups:office", true, PrinterDest::kCups, "office"},
      {"file:", false, PrinterDest::kFile, ""},
      {"device:", false, PrinterDest::kFile, ""},
      {"lpt1", false, PrinterDest::kFile, ""},
      {"FILE:x", false, PrinterDest::kFile, ""},
  };
  for (const auto& c : cases) {
    PrinterDest d;
    EXPECT_EQ(platform::parse_printer_dest(c.text, d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(d.kind, c.kind) << c.text;
      EXPECT_EQ(d.target, c.target) << c.text;
    }
  }
}

TEST(FilePrinter, AppendsReportsAsSentAndCreatesNothingUntilPrinted) {
  TempDir dir;
  auto path = dir / "PRINTER.TXT";
  {
    auto p = platform::make_printer({PrinterDest::kFile, path.string()});
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(send_all(*p, "ONE\x9C\r\n\f"), 0);
    p->end_report();
    EXPECT_EQ(testsupport::read_file(path), "ONE\x9C\r\n\f");
  }
  auto p = platform::make_printer({PrinterDest::kFile, path.string()});
  EXPECT_EQ(send_all(*p, "TWO\f"), 0);
  p->end_report();
  EXPECT_EQ(testsupport::read_file(path), "ONE\x9C\r\n\fTWO\f");
}

TEST(FilePrinter, FailuresMapOntoTheBiosBits) {
  TempDir dir;
  // A folder that is not there: nobody to print to.
  auto gone = platform::make_printer({PrinterDest::kFile, (dir / "no" / "PRINTER.TXT").string()});
  EXPECT_EQ(channel_status(gone->send('A')), 2);
  // A full disk.
  if (access("/dev/full", W_OK) == 0) {
    auto full = platform::make_printer({PrinterDest::kFile, "/dev/full"});
    EXPECT_EQ(channel_status(full->send('A')), 3);
  }
}

TEST(DevicePrinter, WritesRawBytesToTheDevice) {
  TempDir dir;
  auto path = dir / "lp0";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto p = platform::make_printer({PrinterDest::kDevice, path.string()}, 2.0);
  EXPECT_EQ(send_all(*p, "A\x9C\r\n\fTAIL"), 0);
  p->end_report();  // hands on the rest of a report that ends without a line end
  char buf[16];
  ssize_t n = read(reader, buf, sizeof buf);
  close(reader);
  EXPECT_EQ(std::string(buf, n > 0 ? n : 0), "A\x9C\r\n\fTAIL");
}

TEST(DevicePrinter, APrinterThatNeverAnswersTimesOut) {
  TempDir dir;
  auto path = dir / "lp0";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // Nobody reads: the first byte times out instead of hanging.
  auto p = platform::make_printer({PrinterDest::kDevice, path.string()}, 0.1);
  EXPECT_EQ(channel_status(p->send('A')), 1);

  // A reader that takes nothing: once the pipe is full, the byte times out.
  int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  int status = 0;
  for (int i = 0; i < (1 << 22) && status == 0; ++i) status = channel_status(p->send('B'));
  close(reader);
  EXPECT_EQ(status, 1);
}

TEST(DevicePrinter, AbsentOrFailingDevicesAnswerTheirStatus) {
  auto absent = platform::make_printer({PrinterDest::kDevice, "/dev/no-such-printer"}, 0.1);
  EXPECT_EQ(channel_status(absent->send('A')), 2);
  if (access("/dev/full", W_OK) == 0) {
    // Lines go out whole: the end of the line answers for it.
    auto full = platform::make_printer({PrinterDest::kDevice, "/dev/full"}, 0.1);
    EXPECT_EQ(channel_status(full->send('A')), 0);
    EXPECT_EQ(channel_status(full->send('\n')), 3);
  }
  TempDir dir;
  auto path = dir / "lp0";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  auto p = platform::make_printer({PrinterDest::kDevice, path.string()}, 0.1);
  EXPECT_EQ(channel_status(p->send('A')), 0);
  EXPECT_EQ(send_all(*p, "\r\n"), 0);
  close(reader);  // the printer goes away: not selected, and the process lives on
  EXPECT_EQ(send_all(*p, "B\r\n"), 2);
}

}  // namespace
