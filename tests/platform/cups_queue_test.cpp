// A real print queue: the test starts its own scheduler on loopback with a private
// configuration and spool folder in the build tree, and a queue whose device is a file.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/printer/cups_printer.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCupsd = "/usr/sbin/cupsd";

int free_port() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

bool accepts_connections(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

void write_text(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

std::string queue_block(const char* name, const fs::path& out, bool accepting, bool is_default) {
  std::string tag = is_default ? "DefaultPrinter" : "Printer";
  return "<" + tag + " " + name + ">\nDeviceURI file://" + out.string() + "\nState Idle\nAccepting " +
         (accepting ? "Yes" : "No") + "\nShared No\n</" + tag + ">\n";
}

class CupsQueue : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (access(kCupsd, X_OK) != 0) return;
    root_ = new fs::path(fs::path(SHELFDEX_BINARY_DIR) / "test-tmp" / ("cups-" + std::to_string(getpid())));
    const fs::path& r = *root_;
    fs::remove_all(r);
    for (const char* d : {"conf/ppd", "spool", "cache", "state", "log", "out"}) fs::create_directories(r / d);
    // The scheduler's filters run as lp: they must reach the spool and the output.
    fs::permissions(r / "out", fs::perms::all);
    port_ = free_port();
    write_text(r / "conf/cupsd.conf",
               "Listen 127.0.0.1:" + std::to_string(port_) +
                   "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                   "<Location />\n Order allow,deny\n Allow all\n</Location>\n"
                   "<Policy default>\n <Limit All>\n  Order allow,deny\n  Allow all\n </Limit>\n</Policy>\n");
    write_text(r / "conf/cups-files.conf",
               "FileDevice Yes\nServerRoot " + (r / "conf").string() + "\nRequestRoot " + (r / "spool").string() +
                   "\nCacheDir " + (r / "cache").string() + "\nStateDir " + (r / "state").string() +
                   "\nTempDir " + (r / "spool").string() + "\nErrorLog " + (r / "log/error_log").string() +
                   "\nAccessLog " + (r / "log/access_log").string() + "\nPageLog " +
                   (r / "log/page_log").string() + "\nPrintcap " + (r / "state/printcap").string() +
                   "\nUser lp\nGroup lp\n");
    write_text(r / "conf/printers.conf", queue_block("lineprinter", r / "out/lineprinter.prn", true, true) +
                                              queue_block("closed", r / "out/closed.prn", false, false));
    // Raw bytes pass to the file through the pass-through filter.
    std::string ppd =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"LINE.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Line)\"\n"
        "*ModelName: \"Line printer\"\n*ShortNickName: \"Line printer\"\n*NickName: \"Line printer\"\n"
        "*PSVersion: \"(3010.000) 0\"\n*cupsFilter: \"application/vnd.cups-raw 0 gziptoany\"\n";
    write_text(r / "conf/ppd/lineprinter.ppd", ppd);
    write_text(r / "conf/ppd/closed.ppd", ppd);

    pid_ = fork();
    if (pid_ == 0) {
      std::string out = (r / "log/stdout").string();
      freopen(out.c_str(), "w", stdout);
      freopen(out.c_str(), "a", stderr);
      std::string c = (r / "conf/cupsd.conf").string(), s = (r / "conf/cups-files.conf").string();
      execl(kCupsd, kCupsd, "-f", "-c", c.c_str(), "-s", s.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 200 && !accepts_connections(port_); ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::string server = "127.0.0.1:" + std::to_string(port_);
    cupsSetServer(server.c_str());
    // The scheduler's default, not one the environment names.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    ippSetPort(port_);
  }

  static void TearDownTestSuite() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (root_) {
      std::error_code ec;
      fs::remove_all(*root_, ec);
      delete root_;
      root_ = nullptr;
    }
  }

  void SetUp() override {
    if (access(kCupsd, X_OK) != 0) GTEST_SKIP() << "cupsd is not installed (Debian package cups): no print queue to test";
    ASSERT_GT(pid_, 0) << "the test's cupsd did not start; see " << (*root_ / "log").string();
    ASSERT_TRUE(accepts_connections(port_));
  }

  // What the queue's device file holds once the job is through (each job rewrites
  // it), or what it holds when the wait gives up.
  static std::string printed(const char* queue, const std::string& expected) {
    fs::path out = *root_ / "out" / (std::string(queue) + ".prn");
    std::string got;
    for (int i = 0; i < 200; ++i) {
      got = testsupport::read_file(out);
      if (got == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return got;
  }

  static fs::path* root_;
  static int port_;
  static pid_t pid_;
};

fs::path* CupsQueue::root_ = nullptr;
int CupsQueue::port_ = 0;
pid_t CupsQueue::pid_ = -1;

uint8_t send_all(platform::Printer& p, const std::string& bytes) {
  for (char c : bytes) {
    uint8_t s = p.send(static_cast<uint8_t>(c));
    if (s != platform::kPrinterReady) return s;
  }
  return platform::kPrinterReady;
}

TEST_F(CupsQueue, AReportArrivesAsOneRawJobByteForByte) {
  std::string report = "Velkenbrook Shelfdex\r\n\x9C" "12.95  \xE9\r\n" + std::string(76, '-') + "\r\n\f";
  platform::CupsPrinter p("lineprinter");
  EXPECT_EQ(send_all(p, report), platform::kPrinterReady);
  p.end_report();
  EXPECT_TRUE(p.last_error().empty()) << p.last_error();
  EXPECT_EQ(printed("lineprinter", report), report);
}

TEST_F(CupsQueue, TheDefaultDestinationIsUsedWithoutAQueueName) {
  platform::CupsPrinter p("");
  EXPECT_EQ(send_all(p, "DEFAULT\f"), platform::kPrinterReady) << p.last_error();
  p.end_report();
  EXPECT_EQ(printed("lineprinter", "DEFAULT\f"), "DEFAULT\f");
}

TEST_F(CupsQueue, MissingOrRefusingQueuesFailTheFirstByte) {
  platform::CupsPrinter missing("no-such-queue");
  uint8_t s = missing.send('A');
  EXPECT_EQ(s & (platform::kPrinterSelected | platform::kPrinterTimeout | platform::kPrinterIoError), 0) << int(s);
  missing.end_report();

  platform::CupsPrinter closed("closed");
  s = closed.send('A');
  EXPECT_TRUE(s & platform::kPrinterIoError) << int(s) << " " << closed.last_error();
}

TEST_F(CupsQueue, AJobRefusedAtTheEndFailsTheNextReport) {
  if (access("/usr/sbin/cupsreject", X_OK) != 0) GTEST_SKIP() << "cupsreject is not installed (Debian package cups-client)";
  auto queue_command = [](const char* tool) {
    std::string cmd = std::string("/usr/sbin/") + tool + " -h 127.0.0.1:" + std::to_string(port_) + " lineprinter";
    return std::system(cmd.c_str());
  };
  platform::CupsPrinter p("lineprinter");
  EXPECT_EQ(p.send('A'), platform::kPrinterReady);
  ASSERT_EQ(queue_command("cupsreject"), 0);
  p.end_report();
  ASSERT_EQ(queue_command("cupsaccept"), 0);
  EXPECT_TRUE(p.send('B') & platform::kPrinterIoError) << p.last_error();
  p.end_report();
  // The failure was told once; the next report prints.
  EXPECT_EQ(send_all(p, "AGAIN\f"), platform::kPrinterReady);
  p.end_report();
  EXPECT_EQ(printed("lineprinter", "AGAIN\f"), "AGAIN\f");
}

}  // namespace
