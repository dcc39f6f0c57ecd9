// Runs the built launcher as a child process with an environment of the test's choosing.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

const std::filesystem::path& launcher_path();

// Starts the launcher in cwd, its standard output and error into log (its standard error
// into error_log instead when one is given). env: variables to set, or to remove when the
// value is empty.
pid_t start_launcher(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                     const std::map<std::string, std::string>& env, const std::filesystem::path& log,
                     const std::filesystem::path& error_log = {});

// The exit code, or -1 when the process did not end within the time-out (it is then
// killed) or ended by a signal.
int wait_exit(pid_t pid, double timeout_seconds);

}  // namespace testsupport
