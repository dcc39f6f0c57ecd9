// shelfdex-disc search DIR [criteria]: one search with the program's own search code.
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "commands.h"
#include "inspect_disc.h"
#include "inspect_text.h"
#include "isbn.h"
#include "settings/disc_settings.h"
#include "search/criteria.h"
#include "search/search.h"

namespace {

constexpr const char* kUsage =
    "usage: shelfdex-disc search DIR [--isbn ISBN] [--title WORDS] [--author SURNAME]...\n"
    "                                [--series WORDS] [--subject CODE] [--since YY|YYYY]\n"
    "  Runs one search on the disc in DIR as the search screen would: texts are upper-cased\n"
    "  and cut to their fields, --author may be given up to three times, a trailing * is the\n"
    "  wildcard. --isbn also takes an ISBN-13 of 978 (hyphens allowed), searched as its\n"
    "  ISBN-10. --since takes the two digits the screen does (the year of the disc's window\n"
    "  ending in them) or a year of four digits inside that window; books without a year\n"
    "  are kept, as the screen keeps them. Prints the outcome code, then BookNo, ISBN and\n"
    "  title of each book found, in the order of the result list.\n"
    "  Exit code 0 when the search ran, 2 on a usage error, 1 when the disc is broken (the\n"
    "  program's error report).\n";

// Indexed by the numeric value of SearchOutcome, so the texts must stay in the order of that
// enumeration.
const char* const kOutcomes[] = {"books found", "no book matches", "no criterion entered", "the ISBN is malformed",
                                 "the year is malformed"};

// Puts typed text into a field, cut (and said on stderr) when it does not fit.
void put(char* field, size_t width, const char* option, const char* typed) {
  // The conversion comes before the width test, so what is measured and cut is the text as it will
  // stand in the field.
  std::string text = inspect_typed_text(typed);
  if (text.size() > width) {
    std::fprintf(stderr, "shelfdex-disc search: %s cut to its %zu characters\n", option, width);
    text.resize(width);
  }
  // Writes just the text's own length and no terminator; the field's other bytes stay as they
  // were.
  std::memcpy(field, text.data(), text.size());
}

// Two digits as typed on the screen; four digits as the two the screen would need, when
// the year lies in the disc's window (read from its settings).
bool since_year(const std::string& value, SearchCriteria& criteria) {
  // Any length but four goes to the search as typed, which leaves it to the search to judge
  // whether the year is well formed.
  if (value.size() != 4) {
    put(criteria.since_year, sizeof criteria.since_year, "--since", value.c_str());
    return true;
  }
  long year = 0;
  // stol throws on text without digits, so it runs only once all four characters are known to be
  // digits; four digits cannot overflow a long.
  bool digits = value.find_first_not_of("0123456789") == std::string::npos;
  if (digits) year = std::stol(value);
  char stored[2];
  // Holds the disc's own value only after inspect_use_disc has read the settings, so this function
  // must not be called earlier.
  uint16_t base = DiscSetup.year_base;
  // Only the yes or no is used; the two characters put in stored are not. The window runs from
  // base + 1 to base + 99, so a base of 1900 would take 1901 to 1999.
  if (!digits || !settings_stored_year(year, base, stored)) {
    std::fprintf(stderr, "shelfdex-disc search: --since %s is not a year of this disc, which holds %u to %u\n",
                 value.c_str(), base + 1u, base + 99u);
    return false;
  }
  // Tens first, then units: for 1995, 1995 / 10 % 10 is 9 and 1995 % 10 is 5, giving "95".
  criteria.since_year[0] = static_cast<char>('0' + year / 10 % 10);
  criteria.since_year[1] = static_cast<char>('0' + year % 10);
  return true;
}

}  // namespace

// Reads the options into the criteria, opens the disc, runs one search and prints its list. Apart
// from the year, which depends on the disc, the options are checked before the disc is touched.
int disc_search(int argc, char** argv) {
  if (int status = inspect_usage(argc, argv, kUsage, false); status >= 0) return status;
  SearchCriteria criteria;
  search_clear_criteria(&criteria);
  int authors = 0;
  const char* since = nullptr;
  // Options come in pairs of name and value, hence the step of two. The value is taken whatever it
  // looks like, so in "--title --series" the second word is the title.
  for (int i = 2; i < argc; i += 2) {
    const char* option = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "shelfdex-disc search: %s needs a value\n%s", option, kUsage);
      return 2;
    }
    const char* value = argv[i + 1];
    if (!std::strcmp(option, "--isbn")) {
      IsbnResult isbn = isbn_normalise(value);
      // Refused here because no ISBN-10 exists to look up in the index.
      if (isbn.status == IsbnStatus::Prefix979) {
        std::fprintf(stderr, "shelfdex-disc search: %s begins 979 and has no ISBN-10; a disc holds ISBN-10s only\n",
                     value);
        return 2;
      }
      // An ISBN-13 of 978 is searched as its ISBN-10; anything else as typed.
      bool thirteen = isbn.cleaned.size() == 13 && !isbn.isbn10.empty();
      // Other input is passed on unchanged, even when malformed, so that the program's own search
      // gives its verdict as an outcome.
      put(criteria.isbn, sizeof criteria.isbn, option, thirteen ? isbn.isbn10.c_str() : value);
    } else if (!std::strcmp(option, "--title")) {
      put(criteria.title, sizeof criteria.title, option, value);
    } else if (!std::strcmp(option, "--author")) {
      // Checked before author[authors] is written, as the array has only that many fields.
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
      // Refused and not cut, unlike the typed texts: a shortened code could be the code of another
      // subject.
      if (code.size() > sizeof criteria.subject) {
        std::fprintf(stderr, "shelfdex-disc search: a subject code has 4 characters\n");
        return 2;
      }
      std::memcpy(criteria.subject, code.data(), code.size());
    } else if (!std::strcmp(option, "--since")) {
      // Kept for later, since a four-digit year can be checked only with the disc's year base.
      // Given twice, the last one counts.
      since = value;
    } else {
      std::fprintf(stderr, "shelfdex-disc search: unknown option '%s'\n%s", option, kUsage);
      return 2;
    }
  }

  if (!inspect_use_disc("search", argv[1], CATALOGUE_FILES)) return 2;
  // Has to follow inspect_use_disc, which reads the year base.
  if (since && !since_year(since, criteria)) return 2;
  // The files are opened and the index directory loaded before the search, which finds its buckets
  // through that directory.
  db_open_files();
  db_load_index_directory();
  BookNo* list = nullptr;
  uint16_t count = 0;
  SearchOutcome outcome = SearchOutcome::FOUND;
  search_run(&criteria, &list, &count, &outcome);
  // Serves both as the printed code and as the index into kOutcomes.
  const int number = static_cast<int>(outcome);
  std::printf("outcome %d: %s, %u book%s\n", number, kOutcomes[number], count, count == 1 ? "" : "s");
  // The records are read while the list and BookFile are still there; the release after the loop
  // frees the search lists and closes the files.
  for (uint16_t i = 0; i < count; ++i) {
    BookRecord record;
    db_read_book(list[i], &record);
    std::printf("%5u %s %s\n", list[i], inspect_field_text(record.isbn, sizeof record.isbn).c_str(),
                inspect_field_text(record.title, sizeof record.title).c_str());
  }
  inspect_release_disc();
  // A search that found nothing, or whose criteria were malformed, still ran and returns 0; the
  // outcome line tells them apart.
  return 0;
}
