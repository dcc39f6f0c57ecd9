#include "csv_reader.h"

std::vector<CsvRow> csv_parse(const std::string& text, std::vector<CsvProblem>& problems) {
  std::vector<CsvRow> rows;
  std::size_t i = 0, n = text.size(), line = 1;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;

  while (i < n) {
    CsvRow row;
    row.line = line;
    bool row_done = false;
    while (!row_done) {
      std::string field;
      if (i < n && text[i] == '"') {
        std::size_t opened = line;
        ++i;
        bool closed = false;
        while (i < n) {
          char c = text[i++];
          if (c == '"') {
            if (i < n && text[i] == '"') {
              field += '"';
              ++i;
            } else {
              closed = true;
              break;
            }
          } else {
            if (c == '\n') ++line;
            field += c;
          }
        }
        if (!closed)
          problems.push_back({opened,
                              "a quoted field opened on this line is not closed before the end of the file (" +
                                  std::to_string(line - opened + 1) + " lines read into it)",
                              true});
        bool warned = false;
        while (i < n && text[i] != ',' && text[i] != '\n' && !(text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')) {
          if (!warned) problems.push_back({line, "text after the closing quote of a field"});
          warned = true;
          field += text[i++];
        }
      } else {
        bool warned = false;
        while (i < n && text[i] != ',' && text[i] != '\n' && !(text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')) {
          if (text[i] == '"' && !warned) {
            problems.push_back({line, "a quote inside an unquoted field"});
            warned = true;
          }
          field += text[i++];
        }
      }
      row.fields.push_back(std::move(field));
      if (i < n && text[i] == ',') {
        ++i;
        if (i == n) row.fields.emplace_back();  // a trailing comma at the end of the file
        continue;
      }
      if (i < n && text[i] == '\r') ++i;
      if (i < n && text[i] == '\n') ++i, ++line;
      row_done = true;
    }
    row.end_line = line - (i > 0 && text[i - 1] == '\n' ? 1 : 0);
    rows.push_back(std::move(row));
  }
  return rows;
}
