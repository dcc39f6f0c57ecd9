#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>

#include "platform/printer/printer_sinks.h"
#include "support/printer_status.h"
#include "support/temp_dir.h"

namespace {

using platform::PrinterDest;
using testsupport::channel_status;
using testsupport::send_all;
using testsupport::TempDir;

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
      {"cups-raw:", true, PrinterDest::kCupsRaw, ""},
      {"cups-raw:lp", true, PrinterDest::kCupsRaw, "lp"},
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
    EXPECT_EQ(channel_status(p->end_report()), 0);
    EXPECT_EQ(testsupport::read_file(path), "ONE\x9C\r\n\f");
  }
  auto p = platform::make_printer({PrinterDest::kFile, path.string()});
  EXPECT_EQ(send_all(*p, "TWO\f"), 0);
  EXPECT_EQ(channel_status(p->end_report()), 0);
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

// A disk that fills during a report: the report is cut off the file again, which is
// left as it was, and the next report (room made) prints whole. The disk is a limit on
// the size of files a child process may write, so the test needs no file system of
// its own.
TEST(FilePrinter, AReportThatFailsLeavesTheFileAsItWas) {
  TempDir dir;
  auto path = dir / "PRINTER.TXT";
  const std::string before = "EARLIER REPORT\r\n\f";
  dir.write("PRINTER.TXT", before);
  const std::string report = std::string(1600, 'x') + "\r\n\f";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    rlimit limit{before.size() + 782, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    auto p = platform::make_printer({PrinterDest::kFile, path.string()});
    int failed = send_all(*p, report);
    channel_status(p->end_report());
    if (failed != 3 || testsupport::read_file(path) != before) _exit(11);
    limit.rlim_cur = RLIM_INFINITY;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    if (send_all(*p, report) != 0 || channel_status(p->end_report()) != 0) _exit(12);
    _exit(testsupport::read_file(path) == before + report ? 0 : 13);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no limit, 11 the failed report left bytes, 12/13 the next report";
}

// The box shows one message for every fault; standard error tells the real cause.
TEST(FilePrinter, TheCauseOfAFailureGoesToStandardError) {
  TempDir dir;
  auto gone = platform::make_printer({PrinterDest::kFile, (dir / "no" / "PRINTER.TXT").string()});
  testing::internal::CaptureStderr();
  gone->send('A');
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "shelfdex: printer: cannot open " +
                                                        (dir / "no" / "PRINTER.TXT").string() +
                                                        ": No such file or directory\n");
}

TEST(DevicePrinter, WritesRawBytesToTheDevice) {
  TempDir dir;
  auto path = dir / "lp0";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto p = platform::make_printer({PrinterDest::kDevice, path.string()}, 2.0);
  EXPECT_EQ(send_all(*p, "A\x9C\r\n\fTAIL"), 0);
  // The end hands on the rest of a report that ends without a line end.
  EXPECT_EQ(channel_status(p->end_report()), 0);
  char buf[16];
  ssize_t n = read(reader, buf, sizeof buf);
  close(reader);
  EXPECT_EQ(std::string(buf, n > 0 ? n : 0), "A\x9C\r\n\fTAIL");
}

// A device that takes nothing times out at the bound instead of freezing the program,
// the real cause on standard error; meanwhile the window is kept alive (the printing box
// shown, redraws and a close answered), as while a print scheduler is waited on.
TEST(DevicePrinter, APrinterThatNeverAnswersTimesOutWithTheWindowKeptAlive) {
  constexpr double kTimeout = 0.3;
  TempDir dir;
  auto path = dir / "lp0";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  auto p = platform::make_printer({PrinterDest::kDevice, path.string()}, kTimeout);
  int reader = -1;
  struct Case {
    const char* wait;
    std::function<int()> print;  // its channel status
    std::string cause;
  } const cases[] = {
      // Nobody reads: the first byte waits for a reader.
      {"open", [&] { return channel_status(p->send('A')); }, path.string() + ": nothing reads from it"},
      // A reader that takes nothing: once the pipe is full, a line waits for room.
      {"write",
       [&] {
         reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
         if (reader < 0) return -1;
         fcntl(reader, F_SETPIPE_SZ, 4096);  // a small pipe fills soon
         int status = 0;
         for (int i = 0; i < (1 << 22) && status == 0; ++i) status = channel_status(p->send('B'));
         return status;
       },
       "cannot write " + path.string() + ": Connection timed out"},
  };
  for (const Case& c : cases) {
    testsupport::KeptAliveCount kept_alive;
    testing::internal::CaptureStderr();
    auto start = std::chrono::steady_clock::now();
    int status = c.print();
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shelfdex: printer: " + c.cause + "\n") << c.wait;
    EXPECT_EQ(status, 1) << c.wait;
    EXPECT_GE(waited, kTimeout) << c.wait << ": gave up before the bound";
    EXPECT_LT(waited, kTimeout + 2.0) << c.wait << ": the wait is bounded";
    EXPECT_GE(kept_alive.count(), 5) << c.wait << ": once as the wait begins, then every few milliseconds";
  }
  close(reader);
}

TEST(DevicePrinter, AbsentOrFailingDevicesAnswerTheirStatus) {
  auto absent = platform::make_printer({PrinterDest::kDevice, "/dev/no-such-printer"}, 0.1);
  EXPECT_EQ(channel_status(absent->send('A')), 2);
  if (access("/dev/full", W_OK) == 0) {
    // Lines go out whole: the end of the line answers for it, and the end of the report
    // for its last piece. The device says ENOSPC, as a printer port does out of paper.
    auto full = platform::make_printer({PrinterDest::kDevice, "/dev/full"}, 0.1);
    EXPECT_EQ(channel_status(full->send('A')), 0);
    EXPECT_EQ(channel_status(full->send('\n')), 4);
    EXPECT_EQ(channel_status(full->send('B')), 0);
    EXPECT_EQ(channel_status(full->end_report()), 4);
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
