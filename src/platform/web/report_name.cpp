#include "platform/web/report_name.h"

#include <vector>

namespace platform {

namespace {

bool is_rule(std::string_view line) { return !line.empty() && line.find_first_not_of('-') == std::string_view::npos; }

bool is_blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// The title: the line's text up to the first gap of two spaces (the right-hand
// column: the date, the reference).
std::string_view title_of(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  size_t gap = line.find("  ");
  return gap == std::string_view::npos ? line : line.substr(0, gap);
}

}  // namespace

std::string report_file_name(std::string_view report) {
  // The heading sits between the report's first two rules.
  std::vector<std::string_view> lines;
  int rules = 0;
  for (size_t start = 0; start < report.size() && rules < 2;) {
    size_t end = report.find_first_of("\r\n\f", start);
    if (end == std::string_view::npos) end = report.size();
    std::string_view line = report.substr(start, end - start);
    if (is_rule(line)) {
      ++rules;
    } else if (rules == 1 && !is_blank(line)) {
      lines.push_back(line);
    }
    start = end + 1;
  }
  std::string slug;
  if (rules == 2 && lines.size() >= 2) {
    for (char c : title_of(lines[1])) {
      if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        slug += c;
      } else if (c >= 'A' && c <= 'Z') {
        slug += static_cast<char>(c - 'A' + 'a');
      } else if (!slug.empty() && slug.back() != '-') {
        slug += '-';
      }
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
  }
  return "shelfdex-" + (slug.empty() ? std::string("printout") : slug) + ".txt";
}

}  // namespace platform
