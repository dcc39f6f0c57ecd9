/*
 * Forks and execs the built launcher with its output sent to log files, then polls until it ends.
 * The pid from start_launcher goes to wait_exit, which reaps the child, so a pid is waited for
 * only once.
 */
#include "support/launcher_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace testsupport {

const std::filesystem::path& launcher_path() {
  static const std::filesystem::path p = std::filesystem::path(SHELFDEX_BINARY_DIR) / "src" / "shelfdex";
  return p;
}

pid_t start_launcher(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                     const std::map<std::string, std::string>& env, const std::filesystem::path& log,
                     const std::filesystem::path& error_log) {
  // The child's freopen would write out its copy of what this process has buffered.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // _exit skips the exit handlers inherited from the test process. Code 126 means the folder
    // could not be entered, 127 that execv failed.
    if (chdir(cwd.c_str()) != 0) _exit(126);
    std::freopen(log.c_str(), "w", stdout);
    if (error_log.empty())
      std::freopen(log.c_str(), "a", stderr);
    else
      std::freopen(error_log.c_str(), "w", stderr);
    for (const auto& [name, value] : env) {
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::string prog = launcher_path().string();
    std::vector<std::string> copy = args;
    // The pointers lead into prog and copy, so neither may change after this.
    std::vector<char*> argv{prog.data()};
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(prog.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

int wait_exit(pid_t pid, double timeout_seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A killed child still has to be waited for, or it would stay behind as a zombie.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace testsupport
