// A real print queue: the test starts its own scheduler on loopback with a private
// configuration and spool folder in the build tree, and queues whose devices are files:
// a raw one, one whose text goes through the scheduler's filters into a PDF, one that
// refuses jobs and one that is stopped.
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
#include <map>
#include <thread>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/headless/headless_machine.h"
#include "platform/printer/cups_printer.h"
#include "platform/cp437.h"
#include "support/printer_status.h"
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
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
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

std::string queue_block(const char* name, const fs::path& out, bool accepting, bool is_default,
                        const char* state = "Idle") {
  std::string tag = is_default ? "DefaultPrinter" : "Printer";
  return "<" + tag + " " + name + ">\nDeviceURI file://" + out.string() + "\nState " + state + "\nAccepting " +
         (accepting ? "Yes" : "No") + "\nShared No\n</" + tag + ">\n";
}

// A PPD whose printer takes the given format; "-" passes it to the device as it is.
std::string ppd_taking(const std::string& filter) {
  return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n"
         "*ModelName: \"Test printer\"\n*ShortNickName: \"Test printer\"\n*NickName: \"Test printer\"\n"
         "*PSVersion: \"(3010.000) 0\"\n*cupsFilter: \"" +
         filter + "\"\n";
}

class CupsQueue : public testing::Test {
 public:
  static void restore_server() { use_test_scheduler(); }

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
                   "\nCacheDir " + (r / "cache").string() + "\nStateDir " + (r / "state").string() + "\nTempDir " +
                   (r / "spool").string() + "\nErrorLog " + (r / "log/error_log").string() + "\nAccessLog " +
                   (r / "log/access_log").string() + "\nPageLog " + (r / "log/page_log").string() + "\nPrintcap " +
                   (r / "state/printcap").string() + "\nUser lp\nGroup lp\n");
    write_text(r / "conf/printers.conf", queue_block("lineprinter", r / "out/lineprinter.prn", true, true) +
                                             queue_block("closed", r / "out/closed.prn", false, false) +
                                             queue_block("stopped", r / "out/stopped.prn", true, false, "Stopped") +
                                             queue_block("pdf", r / "out/pdf.prn", true, false));
    // Raw bytes pass to the file through the pass-through filter; the PDF queue's
    // printer takes PDF, so a text job goes through the scheduler's text filter.
    std::string raw_ppd = ppd_taking("application/vnd.cups-raw 0 gziptoany");
    for (const char* q : {"lineprinter", "closed", "stopped"})
      write_text(r / "conf/ppd" / (std::string(q) + ".ppd"), raw_ppd);
    write_text(r / "conf/ppd/pdf.ppd", ppd_taking("application/vnd.cups-pdf 0 -"));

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
    use_test_scheduler();
    // The scheduler's default, not one the environment names.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    ippSetPort(port_);
  }

  static void use_test_scheduler() {
    std::string server = "127.0.0.1:" + std::to_string(port_);
    cupsSetServer(server.c_str());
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
    if (access(kCupsd, X_OK) != 0)
      GTEST_SKIP() << "cupsd is not installed (Debian package cups): no print queue to test";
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

using testsupport::channel_status;
using testsupport::send_all;
using Format = platform::CupsPrinter::Format;

// Points the library at another scheduler for as long as it lives.
class ScopedServer {
 public:
  explicit ScopedServer(int port) {
    std::string server = "127.0.0.1:" + std::to_string(port);
    cupsSetServer(server.c_str());
  }
  ~ScopedServer() { CupsQueue::restore_server(); }
};

// A scheduler that takes connections and never says a word: the kernel completes the
// handshake for the listening socket, and nobody reads.
class SilentScheduler {
 public:
  SilentScheduler() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 16) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port_ = ntohs(a.sin_port);
  }
  ~SilentScheduler() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The report's text as a page of text shows it: UTF-8, lines without their trailing
// spaces, pages ended by form feeds.
std::string as_pages(const std::string& text) {
  std::string out, line;
  auto end_line = [&] {
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    line.clear();
  };
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n' || c == '\f') {
      end_line();
      out += c;
    } else {
      line += c;
    }
  }
  end_line();
  return out;
}

TEST_F(CupsQueue, ARawReportArrivesAsOneJobByteForByte) {
  std::string report =
      "Velkenbrook Shelfdex\r\n\x9C"
      "12.95  \xE9\r\n" +
      std::string(76, '-') + "\r\n\f";
  platform::CupsPrinter p("lineprinter", Format::kRaw, 5.0);
  EXPECT_EQ(send_all(p, report), 0);
  EXPECT_EQ(channel_status(p.end_report()), 0) << p.last_error();
  EXPECT_EQ(printed("lineprinter", report), report);
}

TEST_F(CupsQueue, TheDefaultDestinationIsUsedWithoutAQueueName) {
  platform::CupsPrinter p("", Format::kRaw, 5.0);
  EXPECT_EQ(send_all(p, "DEFAULT\f"), 0) << p.last_error();
  EXPECT_EQ(channel_status(p.end_report()), 0) << p.last_error();
  EXPECT_EQ(printed("lineprinter", "DEFAULT\f"), "DEFAULT\f");
}

// The text filter embeds its font without a map back to Unicode, so the PDF's text
// comes out as the font's glyph numbers; the font's own character map turns them back.
// Glyphs whose numbers are white-space codes come out as spaces, so the few characters
// they draw (in the filter's usual font ' ( ) * =) cannot be told from spaces: the
// comparison makes them spaces on both sides.
class GlyphText {
 public:
  GlyphText() {
    std::string font = command_output("fc-match --format=%{file} monospace");
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0) return;
    if (FT_New_Face(library, font.c_str(), 0, &face) == 0) {
      FT_UInt glyph = 0;
      for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph))
        if (!unicode_.count(glyph)) unicode_[glyph] = static_cast<char32_t>(c);
      FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
  }
  bool loaded() const { return !unicode_.empty(); }

  // pdftotext's UTF-8 of glyph numbers (its own spaces, line ends and page ends kept).
  std::string decode(const std::string& glyphs) const {
    std::string out;
    for (size_t pos = 0; pos < glyphs.size();) {
      char32_t g = platform::next_utf8(glyphs, pos);
      if (g == '\n' || g == '\f') {
        out += static_cast<char>(g);
        continue;
      }
      auto found = unicode_.find(static_cast<FT_UInt>(g));
      platform::append_utf8(out, lost(static_cast<FT_UInt>(g)) || found == unicode_.end() ? U' ' : found->second);
    }
    return out;
  }

  // The same text as the PDF can give it back.
  std::string as_extracted(const std::string& utf8) const {
    std::string out;
    for (size_t pos = 0; pos < utf8.size();) {
      char32_t c = platform::next_utf8(utf8, pos);
      bool gone = false;
      for (const auto& [glyph, code] : unicode_)
        if (code == c && lost(glyph)) gone = true;
      platform::append_utf8(out, gone ? U' ' : c);
    }
    return out;
  }

 private:
  // pdftotext writes these glyph numbers as spaces: its own space and the control codes
  // of white space.
  static bool lost(FT_UInt glyph) { return glyph == 0x20 || (glyph >= 0x09 && glyph <= 0x0D); }
  static std::string command_output(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[512];
      while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
      pclose(p);
    }
    return out;
  }
  std::map<FT_UInt, char32_t> unicode_;
};

// The words of each line with the columns they start in; a page end is a line "\f".
struct Word {
  size_t column;
  std::string text;
};
std::vector<std::vector<Word>> words_by_line(const std::string& pages) {
  std::vector<std::vector<Word>> lines(1);
  size_t column = 0;
  for (size_t pos = 0; pos < pages.size();) {
    size_t at = pos;
    char32_t c = platform::next_utf8(pages, pos);
    if (c == '\n' || c == '\f') {
      if (c == '\f') lines.back().push_back({0, "\f"});
      lines.emplace_back();
      column = 0;
      continue;
    }
    if (c != ' ') {
      auto& line = lines.back();
      if (line.empty() || line.back().column + platform::utf8_to_cp437(line.back().text).size() != column)
        line.push_back({column, ""});
      line.back().text += pages.substr(at, pos - at);
    }
    ++column;
  }
  return lines;
}

// The same lines, words and page ends; each word within one column of where the report
// put it (the PDF's text is laid out again from the positions of its glyphs).
::testing::AssertionResult same_layout(const std::string& got, const std::string& want) {
  auto g = words_by_line(got), w = words_by_line(want);
  if (g.size() != w.size()) return ::testing::AssertionFailure() << g.size() << " lines, report " << w.size();
  for (size_t i = 0; i < g.size(); ++i) {
    bool same = g[i].size() == w[i].size();
    for (size_t k = 0; same && k < g[i].size(); ++k)
      same = g[i][k].text == w[i][k].text &&
             (g[i][k].column > w[i][k].column ? g[i][k].column - w[i][k].column : w[i][k].column - g[i][k].column) <= 1;
    if (!same) return ::testing::AssertionFailure() << "line " << i + 1 << " differs";
  }
  return ::testing::AssertionSuccess();
}

TEST_F(CupsQueue, ATextJobBecomesAPdfWhoseTextIsTheReport) {
  if (access("/usr/lib/cups/filter/texttopdf", X_OK) != 0 || access("/usr/bin/pdftotext", X_OK) != 0)
    GTEST_SKIP() << "the text filter or pdftotext is not installed (Debian packages cups-filters, poppler-utils)";
  GlyphText glyphs;
  ASSERT_TRUE(glyphs.loaded()) << "no monospace font for the text filter";
  // Two real reports in one job: each ends with its form feed, so each is a page.
  fs::path golden = fs::path(SHELFDEX_SOURCE_DIR) / "tests/e2e/golden/print";
  std::string report =
      testsupport::read_file(golden / "questionnaire.txt") + testsupport::read_file(golden / "comments.txt");
  ASSERT_GT(report.size(), 1000u);
  platform::CupsPrinter p("pdf", Format::kText, 5.0);
  EXPECT_EQ(send_all(p, report), 0);
  EXPECT_EQ(channel_status(p.end_report()), 0) << p.last_error();

  fs::path pdf = *root_ / "out/pdf.prn";
  std::string bytes;
  for (int i = 0; i < 400; ++i) {
    bytes = testsupport::read_file(pdf);
    if (bytes.rfind("%PDF", 0) == 0 &&
        bytes.find("%%EOF", bytes.size() > 16 ? bytes.size() - 16 : 0) != std::string::npos)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(bytes.rfind("%PDF", 0), 0u) << "no PDF came out; see " << (*root_ / "log").string();
  fs::path text = *root_ / "out/pdf.txt";
  std::string cmd = "pdftotext -layout " + pdf.string() + " " + text.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string extracted = as_pages(glyphs.decode(testsupport::read_file(text)));
  std::string expected = as_pages(glyphs.as_extracted(platform::cp437_to_utf8(report)));
  EXPECT_TRUE(same_layout(extracted, expected)) << "PDF text:\n" << extracted << "\nreport:\n" << expected;
  EXPECT_NE(extracted.find("Questionnaire / Comments"), std::string::npos);
  EXPECT_NE(extracted.find("21st Dec 1994"), std::string::npos);
}

TEST_F(CupsQueue, QueuesThatCannotPrintFailTheFirstByte) {
  // The program's box says the same for each; standard error tells them apart, with the
  // scheduler's own words where it gave some.
  struct Case {
    const char* queue;
    int status;
    std::string cause;
  } cases[] = {{"no-such-queue", 2, "no print queue no-such-queue (The printer or class does not exist.)"},
               {"stopped", 2, "print queue stopped is stopped"},
               {"closed", 3, "print queue closed does not accept jobs"}};
  for (const Case& c : cases) {
    platform::CupsPrinter p(c.queue, Format::kText, 5.0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(channel_status(p.send('A')), c.status) << c.queue << ": " << p.last_error();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shelfdex: printer: " + c.cause + "\n");
    EXPECT_EQ(channel_status(p.end_report()), 0) << c.queue << ": nothing was collected, nothing is submitted";
  }
}

TEST_F(CupsQueue, AJobRefusedAtTheEndFailsThatReport) {
  if (access("/usr/sbin/cupsreject", X_OK) != 0)
    GTEST_SKIP() << "cupsreject is not installed (Debian package cups-client)";
  auto queue_command = [](const char* tool) {
    std::string cmd = std::string("/usr/sbin/") + tool + " -h 127.0.0.1:" + std::to_string(port_) + " lineprinter";
    return std::system(cmd.c_str());
  };
  platform::CupsPrinter p("lineprinter", Format::kRaw, 5.0);
  EXPECT_EQ(channel_status(p.send('A')), 0);
  ASSERT_EQ(queue_command("cupsreject"), 0);
  int refused = channel_status(p.end_report());
  ASSERT_EQ(queue_command("cupsaccept"), 0);
  EXPECT_EQ(refused, 3) << p.last_error();
  // The next report is a report of its own, and prints.
  EXPECT_EQ(send_all(p, "AGAIN\f"), 0);
  EXPECT_EQ(channel_status(p.end_report()), 0) << p.last_error();
  EXPECT_EQ(printed("lineprinter", "AGAIN\f"), "AGAIN\f");
}

TEST_F(CupsQueue, ASilentSchedulerEndsInTheTimeOutAndAMissingOneIsNotSelected) {
  constexpr double kTimeout = 0.5;
  auto seconds_since = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  };
  SilentScheduler silent;
  ASSERT_GT(silent.port(), 0);
  // The window is kept alive through the wait (the printing box shown first, then
  // redraws and a close answered): the machine is asked to, before and while waiting.
  testsupport::KeptAliveCount kept_alive;
  {
    // Asked for the queue at the first byte.
    ScopedServer use(silent.port());
    platform::CupsPrinter p("lineprinter", Format::kText, kTimeout);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(channel_status(p.send('A')), 1) << p.last_error();
    EXPECT_LT(seconds_since(start), kTimeout + 2.0) << "the wait is bounded by the time-out";
    EXPECT_GE(kept_alive.count(), 10) << "once before the scheduler is asked, then many times while it is silent";
  }
  {
    // Going silent between the report's first byte and its end.
    platform::CupsPrinter p("lineprinter", Format::kRaw, kTimeout);
    EXPECT_EQ(send_all(p, "LOST\f"), 0) << p.last_error();
    ScopedServer use(silent.port());
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(channel_status(p.end_report()), 1) << p.last_error();
    EXPECT_LT(seconds_since(start), kTimeout + 2.0) << "the wait is bounded by the time-out";
  }
  {
    // Nobody listening at all.
    ScopedServer use(free_port());
    platform::CupsPrinter p("lineprinter", Format::kText, kTimeout);
    EXPECT_EQ(channel_status(p.send('A')), 2) << p.last_error();
  }
}

}  // namespace
