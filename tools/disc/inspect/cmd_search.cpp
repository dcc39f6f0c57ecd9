// shelfdex-disc search DIR [criteria]: one search with the program's own search code.
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "commands.h"
#include "inspect_disc.h"
#include "inspect_text.h"
#include "search/criteria.h"
#include "search/search.h"

namespace {

constexpr const char* kUsage =
    "usage: shelfdex-disc search DIR [--isbn ISBN] [--title WORDS] [--author SURNAME]...\n"
    "                                [--series WORDS] [--subject CODE] [--since YY]\n"
    "  Runs one search on the disc in DIR as the search screen would: texts are upper-cased\n"
    "  and cut to their fields, --author may be given up to three times, a trailing * is the\n"
    "  wildcard. Prints the outcome code, then BookNo, ISBN and title of each book found,\n"
    "  in the order of the result list. Exit code 0 when the search ran, 2 on a usage error,\n"
    "  1 when the disc is broken (the program's error report).\n";

const char* const kOutcomes[] = {"books found", "no book matches", "no criterion entered", "the ISBN is malformed",
                                 "the year is malformed"};

// Puts typed text into a field, cut (and said on stderr) when it does not fit.
void put(char* field, size_t width, const char* option, const char* typed) {
  std::string text = inspect_typed_text(typed);
  if (text.size() > width) {
    std::fprintf(stderr, "shelfdex-disc search: %s cut to its %zu characters\n", option, width);
    text.resize(width);
  }
  std::memcpy(field, text.data(), text.size());
}

}  // namespace

int disc_search(int argc, char** argv) {
  if (int status = inspect_usage(argc, argv, kUsage, false); status >= 0) return status;
  SearchCriteria criteria;
  search_clear_criteria(&criteria);
  int authors = 0;
  for (int i = 2; i < argc; i += 2) {
    const char* option = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "shelfdex-disc search: %s needs a value\n%s", option, kUsage);
      return 2;
    }
    const char* value = argv[i + 1];
    if (!std::strcmp(option, "--isbn")) {
      put(criteria.isbn, sizeof criteria.isbn, option, value);
    } else if (!std::strcmp(option, "--title")) {
      put(criteria.title, sizeof criteria.title, option, value);
    } else if (!std::strcmp(option, "--author")) {
      if (authors == SEARCH_AUTHOR_FIELDS) {
        std::fprintf(stderr, "shelfdex-disc search: at most %d --author\n", SEARCH_AUTHOR_FIELDS);
        return 2;
      }
      put(criteria.author[authors], sizeof criteria.author[authors], option, value);
      ++authors;
    } else if (!std::strcmp(option, "--series")) {
      put(criteria.series, sizeof criteria.series, option, value);
    } else if (!std::strcmp(option, "--subject")) {
      // A code is chosen from the subject list, not typed: taken as it is.
      std::string code = value;
      if (code.size() > sizeof criteria.subject) {
        std::fprintf(stderr, "shelfdex-disc search: a subject code has 4 characters\n");
        return 2;
      }
      std::memcpy(criteria.subject, code.data(), code.size());
    } else if (!std::strcmp(option, "--since")) {
      put(criteria.since_year, sizeof criteria.since_year, option, value);
    } else {
      std::fprintf(stderr, "shelfdex-disc search: unknown option '%s'\n%s", option, kUsage);
      return 2;
    }
  }

  if (!inspect_use_disc("search", argv[1], CATALOGUE_FILES)) return 2;
  db_open_files();
  db_load_index_directory();
  BookNo* list = nullptr;
  uint16_t count = 0;
  SearchOutcome outcome = 0;
  search_run(&criteria, &list, &count, &outcome);
  std::printf("outcome %d: %s, %u book%s\n", outcome, kOutcomes[outcome], count, count == 1 ? "" : "s");
  for (uint16_t i = 0; i < count; ++i) {
    BookRecord record;
    db_read_book(list[i], &record);
    std::printf("%5u %s %s\n", list[i], inspect_field_text(record.isbn, sizeof record.isbn).c_str(),
                inspect_field_text(record.title, sizeof record.title).c_str());
  }
  inspect_release_disc();
  return 0;
}
