/*
 * Sets one KEY=value in a settings text by copying it line by line into a new string, so the lines
 * it does not replace keep their bytes, and reads a file whole in binary mode so that CR LF
 * reaches that copy unchanged.
 */
#include "settings_text.h"

#include <fstream>
#include <sstream>

namespace {

std::string trimmed(const std::string& s) {
  // The CR counts only at the tail; for a blank string the start is npos, which the next line
  // turns into "".
  std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

std::string settings_text_with(const std::string& text, const std::string& key, const std::string& value) {
  std::size_t first_end = text.find('\n');
  std::string eol = first_end != std::string::npos && first_end > 0 && text[first_end - 1] == '\r' ? "\r\n" : "\n";
  std::string line = key + "=" + value;
  std::string out;
  bool set = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::size_t next = end == std::string::npos ? text.size() : end + 1;
    std::string current = text.substr(at, next - at);
    std::size_t equals = current.find('=');
    // Only the first match is replaced; a later line of the same key is copied through.
    if (!set && equals != std::string::npos && trimmed(current.substr(0, equals)) == key) {
      bool crlf = current.size() >= 2 && current.compare(current.size() - 2, 2, "\r\n") == 0;
      out += line + (crlf ? "\r\n" : "\n");
      set = true;
    } else {
      out += current;
    }
    at = next;
  }
  if (!set) {
    if (!out.empty() && out.back() != '\n') out += eol;
    out += line + eol;
  }
  return out;
}

std::string read_small_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
