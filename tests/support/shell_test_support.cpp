/*
 * Builds the report a death test matches: the machine's shutdown hook gathers console text, video
 * mode and optional extras and writes them to stderr, and exactly turns the expected report into
 * an anchored pattern. Literal tables for such tests are compiled here as well.
 */
#include "support/shell_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "literal_source.h"

namespace shelltest {

platform::HeadlessMachine& machine_reporting_at_exit(const AtExit& report) {
  auto& m = platform::install_headless();
  m.captured_console().echo = false;
  // The report is captured by copy because the hook runs long after the caller's temporary is
  // gone.
  m.on_shutdown = [&m, report](int) {
    std::string text = m.captured_console().text;
    text += "[mode " + std::to_string(m.display().video_mode()) + "]";
    if (report.ticks) text += "\n[ticks " + std::to_string(m.virtual_clock().ticks()) + "]";
    if (report.list_files) {
      // The set sorts the names; directory order is unspecified and would make an exact match fail
      // at random.
      std::set<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(report.folder))
        names.insert(entry.path().filename().string());
      text += "\n[files:";
      for (const auto& n : names) text += " " + n;
      text += "]";
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    std::error_code ec;
    if (!report.folder.empty()) std::filesystem::remove_all(report.folder, ec);
  };
  return m;
}

std::string exactly(std::string_view text) {
  std::string re = "^";
  for (char c : text) {
    // For example, [mode 3] becomes ^\[mode 3\]$.
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) re += '\\';
    re += c;
  }
  return re + "$";
}

void write_literals(const std::filesystem::path& path, const std::string& source) {
  std::string bytes, error;
  ASSERT_TRUE(literals_compile(source, &bytes, &error)) << error;
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace shelltest
