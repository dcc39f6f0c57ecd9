/*
 * Loads the help file into Help and answers lookups by page id. A page in the file is an id line,
 * a title line and body lines up to one starting with "$$$$". All texts are packed into one pool,
 * and the page and line tables hold pointers into it, so a pointer handed out is good only until
 * the next load frees that pool. Lookups scan the pages in file order, so the first of two equal
 * ids wins.
 */
#include "text/help_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/text_lines.h"
#include "base/data_file.h"
#include "base/data_path.h"
#include "base/fatal_error.h"

HelpText Help;

namespace {

// The most a help text can hold: an id, a title and an end line per page and every body
// line, each of the longest line with its line end.
constexpr uint64_t kMaxFile = uint64_t{3 * HELP_MAX_PAGES + HELP_MAX_BODY_LINES} * (HELP_MAX_LINE + 2);

bool read_line(std::FILE* file, char (&line)[HELP_MAX_LINE + 1], size_t* length) {
  if (!util_read_line(file, line, sizeof line)) return false;
  *length = std::strlen(line);
  return true;
}

char* store(const char* line, size_t length) {
  // The 1 is the terminator, which is copied along with the text; the pool is never moved, so
  // earlier pointers stay valid as it fills.
  if (Help.pool_used + length + 1 > HELP_POOL_SIZE) app_fatal_error(kHelpPoolFull);
  char* at = Help.pool + Help.pool_used;
  std::memcpy(at, line, length + 1);
  Help.pool_used = static_cast<uint16_t>(Help.pool_used + length + 1);
  return at;
}

// Ignores case for a to z only. Terminators are compared like other characters, so "AB" and "ABC"
// differ at the third place.
bool same_id(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 32) : *a;
    char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 32) : *b;
    if (x != y) return false;
    if (x == '\0') return true;
  }
}

}  // namespace

void help_load_text(const char* file_name) {
  std::FILE* file = app_open_data_file(app_data_path(file_name), kHelpFileOpen, kMaxFile);
  // Freed before the reset, which would otherwise lose the old pool's address.
  std::free(Help.pool);
  Help = HelpText{};
  Help.pool = static_cast<char*>(std::calloc(HELP_POOL_SIZE, 1));
  if (!Help.pool) app_fatal_error(kNoMemory);

  char line[HELP_MAX_LINE + 1];
  size_t length = 0;
  while (read_line(file, line, &length)) {
    char* id = store(line, length);
    if (Help.page_count >= HELP_MAX_PAGES) app_fatal_error(kHelpTooManyPages);
    uint16_t page = Help.page_count;
    if (!read_line(file, line, &length)) break;  // an id with no title adds no page
    Help.page_ids[page] = id;
    Help.page_titles[page] = store(line, length);
    // Body lines of all pages share one table: if the first page has 3 lines, the second starts at
    // index 3.
    Help.first_body_line[page] = Help.body_line_total;
    Help.body_line_count[page] = 0;
    // The end of the file closes the last page just as an end line does.
    while (read_line(file, line, &length) && std::strncmp(line, "$$$$", 4) != 0) {
      char* body = store(line, length);
      if (Help.body_line_total >= HELP_MAX_BODY_LINES) app_fatal_error(kHelpTooManyLines);
      Help.body_lines[Help.body_line_total++] = body;
      ++Help.body_line_count[page];
    }
    ++Help.page_count;
  }
  std::fclose(file);
}

namespace {

int find_page(PageId id) {
  if (!id) return -1;
  for (int i = 0; i < Help.page_count; ++i)
    if (same_id(Help.page_ids[i], id)) return i;
  return -1;
}

}  // namespace

void help_page_title(PageId id, const char** title) {
  int page = find_page(id);
  *title = page < 0 ? nullptr : Help.page_titles[page];
}

void help_page_lines(PageId id, int16_t* first, int16_t* count) {
  int page = find_page(id);
  *first = page < 0 ? -1 : static_cast<int16_t>(Help.first_body_line[page]);
  *count = page < 0 ? 0 : static_cast<int16_t>(Help.body_line_count[page]);
}

// Shared by the drawing routines: the page's index, or the fatal report.
int help_require_page(PageId id) {
  int page = find_page(id);
  if (page < 0) app_fatal_error(kHelpNoSuchPage, "  Page id is [%s]\n", id ? id : "");
  return page;
}
