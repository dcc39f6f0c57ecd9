// Death tests of fatal errors: which error ended the process is told by its number.
// The child gets a literal table in memory in which error n reads "fatal n", and the
// console text it wrote is repeated on standard error, where EXPECT_EXIT looks.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "literals/literal_table.h"

namespace testsupport {

// Every number from first to last gets the text "fatal <number>".
inline void install_numbered_literals(int16_t first = 1000, int16_t last = 2100) {
  std::vector<LiteralIndexEntry> entries;
  std::string area;
  for (int n = first; n <= last; ++n) {
    std::string text = "fatal " + std::to_string(n);
    entries.push_back(
        {static_cast<int16_t>(n), static_cast<uint16_t>(text.size() + 1), 1, static_cast<uint16_t>(area.size())});
    area += text;
    area += '\0';
  }
  LiteralTable t{};
  t.header = static_cast<LiteralHeader*>(std::calloc(1, sizeof(LiteralHeader)));
  t.header->entry_count = static_cast<uint16_t>(entries.size());
  t.header->text_area_size = static_cast<uint16_t>(area.size());
  t.index = static_cast<LiteralIndexEntry*>(std::calloc(entries.size(), sizeof(LiteralIndexEntry)));
  std::memcpy(t.index, entries.data(), entries.size() * sizeof(LiteralIndexEntry));
  t.text = static_cast<char*>(std::calloc(area.size() + 1, 1));
  std::memcpy(t.text, area.data(), area.size());
  t.in_memory = 1;
  Literals = t;
}

// Call first thing inside the death-test statement.
inline void report_fatal_on_stderr() {
  install_numbered_literals();
  platform::HeadlessMachine& m = platform::install_headless();
  m.captured_console().echo = false;
  m.on_shutdown = [&m](int) { std::fputs(m.captured_console().text.c_str(), stderr); };
}

}  // namespace testsupport

// The statement ends the process with fatal error `number` (its report on the console,
// exit code 1).
#define EXPECT_FATAL(statement, number)        \
  EXPECT_EXIT(                                 \
      {                                        \
        testsupport::report_fatal_on_stderr(); \
        statement;                             \
      },                                       \
      ::testing::ExitedWithCode(1), "An error has occurred in Shelfdex:\n\n  fatal " #number "\n")
