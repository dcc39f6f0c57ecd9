// A headless run ended from outside: SIGTERM, SIGINT and SIGHUP each end it as the
// program's own exit does, where it next waits for a key, so that what it was doing
// (a printout) is finished and every file is whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "e2e/demo_disc_fixture.h"
#include "support/launcher_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string wait_channel(pid_t pid) { return testsupport::read_file("/proc/" + std::to_string(pid) + "/wchan"); }

class OutsideEnd : public e2e::DemoDisc {};

// The printout goes to a pipe that nobody reads yet, so the run is held inside the
// printing when the signal comes; then the pipe is read and the run goes on to its
// next key.
TEST_F(OutsideEnd, EverySignalEndsAHeadlessRunAsItsOwnExitDoes) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    testsupport::TempDir folder;
    const fs::path run = folder / "run", pipe = folder / "printer";
    fs::create_directories(run);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    pid_t child = testsupport::start_launcher({"--headless", "--disc", disc.string(), "--keys",
                                               e2e::script("search_print").string(), "--date", "19941221", "--printer",
                                               "file:" + pipe.string()},
                                              run, {}, folder / "console.txt", folder / "errors.txt");
    // Held at the pipe's open until a reader comes.
    const auto give_up = Clock::now() + std::chrono::seconds(30);
    while (wait_channel(child).find("wait_for_partner") == std::string::npos && Clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(wait_channel(child).find("wait_for_partner"), std::string::npos) << "the run never reached the printing";
    ASSERT_EQ(kill(child, signal), 0);

    int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string printed;
    int exit_code = -1;
    for (;;) {
      char buffer[4096];
      for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<size_t>(n));
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        break;
      }
      if (Clock::now() > give_up + std::chrono::seconds(30)) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(reader);
    EXPECT_EQ(exit_code, e2e::kExitNormal) << "a negative code is the signal that ended it";
    EXPECT_EQ(testsupport::read_file(folder / "console.txt"), e2e::kBanner);
    EXPECT_EQ(testsupport::read_file(folder / "errors.txt"), "");
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), '\f') << "the printout is whole";
    EXPECT_EQ(testsupport::read_file(run / "CUSTOMER.DAT").size(), 338u + 10 * 2);
    EXPECT_FALSE(fs::exists(run / "CUSTOMER.NEW"));
  }
}

}  // namespace
