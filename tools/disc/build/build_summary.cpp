/*
 * Turns a BuildReport into text for people to read. build_summary gives the totals first and then,
 * for each kind that has warnings, its count and a limited number of messages; build_all_messages
 * lists them without a limit, each behind the name of its kind. Both go through the kinds in enum
 * order and leave the report as it is.
 */
#include "build_summary.h"

std::string with_commas(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string s;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one at
    // i = 1 and i = 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) s += ',';
    s += digits[i];
  }
  return s;
}

std::string build_summary(const BuildReport& report, std::size_t messages_per_kind) {
  std::string out;
  if (!report.error.empty()) {
    out += "records read: " + with_commas(report.records_read) + " (skipped " + with_commas(report.records_skipped) +
           "); the build stopped, no book was written\n";
  } else {
    out += "records read: " + with_commas(report.records_read) + " = written " + with_commas(report.books_written) +
           " + skipped " + with_commas(report.records_skipped) + "\n";
    if (report.records_read != report.books_written + report.records_skipped)
      out += "  (these do not add up: the build is faulty)\n";
  }
  if (report.warning_total() == 0) {
    out += "warnings: none\n";
    return out;
  }
  out += "warnings: " + with_commas(report.warning_total()) + "\n";
  for (std::size_t k = 0; k < BUILD_WARNING_KINDS; ++k) {
    const auto& list = report.warnings[k];
    if (list.empty()) continue;
    out +=
        "  " + std::string(build_warning_name(static_cast<BuildWarning>(k))) + ": " + with_commas(list.size()) + "\n";
    std::size_t shown = 0;
    for (const auto& m : list) {
      // Tested before the message is added: with a limit of 5, seven messages give five and "...
      // and 2 more".
      if (shown++ == messages_per_kind) {
        out += "      ... and " + with_commas(list.size() - messages_per_kind) + " more\n";
        break;
      }
      out += "      " + m + "\n";
    }
  }
  return out;
}

std::string build_all_messages(const BuildReport& report) {
  std::string out;
  for (std::size_t k = 0; k < BUILD_WARNING_KINDS; ++k)
    for (const auto& m : report.warnings[k])
      out += std::string(build_warning_name(static_cast<BuildWarning>(k))) + ": " + m + "\n";
  return out;
}
