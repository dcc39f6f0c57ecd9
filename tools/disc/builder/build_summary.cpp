/*
 * Turns a BuildReport into text without changing it. build_summary gives the closing account:
 * record counts, tallies, advice, then the warnings by kind with a few messages each.
 * build_all_messages gives the kept messages in full. Totals come from the report's counts and
 * texts from its warnings lists, which kept_per_kind may have held shorter than the counts.
 */
#include "build_summary.h"

std::string with_commas(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string s;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one at
    // i = 1 (six left) and at i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) s += ',';
    s += digits[i];
  }
  return s;
}

std::string build_summary(const BuildReport& report, std::size_t messages_per_kind) {
  std::string out;
  if (!report.error.empty()) {
    out += "records read: " + with_commas(report.records_read) + " (skipped " + with_commas(report.records_skipped) +
           (report.filtered ? ", left out by the filters " + with_commas(report.records_filtered) : "") +
           "); the build stopped, no book was written\n";
  } else {
    out += "records read: " + with_commas(report.records_read) + " = written " + with_commas(report.books_written) +
           " + skipped " + with_commas(report.records_skipped) +
           (report.filtered ? " + left out by the filters " + with_commas(report.records_filtered) : "") + "\n";
    // A record left out by the filters is not also counted as skipped: 100 read may be 90 written,
    // 4 skipped and 6 filtered.
    if (report.records_read != report.books_written + report.records_skipped + report.records_filtered)
      out += "  (these do not add up: the build is faulty)\n";
    out += "years: base " + std::to_string(report.year_base) + ", so " + std::to_string(report.year_base + 1) + " to " +
           std::to_string(report.year_base + 99) + " are kept; " + with_commas(report.years_outside) + " book" +
           (report.years_outside == 1 ? "" : "s") + " of other years stored as no year\n";
  }
  for (const auto& t : report.tallies) {
    out += t.topic + ":";
    for (std::size_t i = 0; i < t.parts.size(); ++i) {
      const auto& [part, n] = t.parts[i];
      // "1 book without a price", "2 books ..."
      bool one_book = n == 1 && part.compare(0, 6, "books ") == 0;
      out += (i ? ", " : " ") + with_commas(n) + " " + (one_book ? "book " + part.substr(6) : part);
    }
    out += "\n";
  }
  for (const auto& a : report.advice) out += "  " + a + "\n";
  if (report.warning_total() == 0) {
    out += "warnings: none\n";
    return out;
  }
  out += "warnings: " + with_commas(report.warning_total()) + "\n";
  for (std::size_t k = 0; k < BUILD_WARNING_KINDS; ++k) {
    const auto& list = report.warnings[k];
    const std::size_t total = report.counts[k];
    if (total == 0) continue;
    out += "  " + std::string(build_warning_name(static_cast<BuildWarning>(k))) + ": " + with_commas(total) + "\n";
    std::size_t shown = 0;
    for (const auto& m : list) {
      if (shown == messages_per_kind) break;
      out += "      " + m + "\n";
      ++shown;
    }
    // Measured against total, not the list's size: with 12 warnings of a kind and 5 messages
    // shown, this says 7 more, even if only 5 were kept.
    if (shown < total) out += "      ... and " + with_commas(total - shown) + " more\n";
  }
  return out;
}

std::string build_all_messages(const BuildReport& report) {
  std::string out;
  // The messages come out grouped by kind, and in the order they were made only within a kind.
  for (std::size_t k = 0; k < BUILD_WARNING_KINDS; ++k)
    for (const auto& m : report.warnings[k])
      out += std::string(build_warning_name(static_cast<BuildWarning>(k))) + ": " + m + "\n";
  return out;
}
