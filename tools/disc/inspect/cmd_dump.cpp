// shelfdex-disc dump DIR [BOOKNO...]: book records as readable text.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "commands.h"
#include "inspect_disc.h"
#include "inspect_text.h"
#include "base/data_path.h"
#include "isbn.h"
#include "search/search.h"
#include "settings/disc_settings.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: shelfdex-disc dump DIR [BOOKNO | ISBN ...]\n"
    "  Prints the records of BOOK.DAT in DIR (all of them, or the books given) field by\n"
    "  field, with each book's synopsis from SYNOPSIS.DAT. A book is given by its BookNo\n"
    "  (0 to 65535) or by its ISBN: ten characters, or an ISBN-13 of 978, hyphens allowed,\n"
    "  found through the disc's ISBN index as a search by ISBN finds it.\n";

// The name is padded to 16 columns so that the values line up under each other.
void line(const char* name, const std::string& value) { std::printf("  %-16s %s\n", name, value.c_str()); }

// N is deduced from the array itself, so the field's full width goes along with it and no
// terminator is needed. Passing a pointer instead of an array does not compile.
template <size_t N>
std::string text(const char (&field)[N]) {
  return inspect_field_text(field, N);
}

// Needs BookFile and SynopsisFile open and n below the number of whole records; disc_dump sees to
// both before it calls.
void dump_book(BookNo n, uintmax_t synopsis_size) {
  BookRecord r;
  db_read_book(n, &r);
  std::printf("book %u\n", n);
  line("ISBN", text(r.isbn));
  line("title", text(r.title));
  std::string authors;
  // Empty slots are skipped before the separator is added, so a record with only its first and
  // third author gives "A; C" and not "A; ; C".
  for (const auto& slot : r.authors) {
    std::string a = text(slot);
    if (a.empty()) continue;
    if (!authors.empty()) authors += "; ";
    authors += a;
  }
  line("authors", authors);
  line("edition", text(r.edition));
  line("cover", text(r.cover));
  line("price GBP", text(r.price_gbp));
  line("price DEM", text(r.price_dem));
  line("price USD", text(r.price_usd));
  line("month", text(r.month));
  line("year", text(r.year));
  // Zero stands for a book without a year and is printed as words below.
  uint16_t year = settings_full_year(r.year);  // by the disc's year base
  line("full year", year ? std::to_string(year) : "none given");
  std::string subject = "'";
  subject += text(r.subject);
  line("subject", subject += '\'');
  line("pages", text(r.pages));
  line("illustrations", text(r.illustrations));
  line("series", text(r.series));
  line("level", text(r.level));
  // The place of the synopsis comes from the record and is not relied on: it is compared with the
  // size of SYNOPSIS.DAT before a buffer is made or a byte read. The offset is widened first, as a
  // 32-bit sum could wrap round and pass. With offset 1000, length 50 and a file of 1049 bytes,
  // 1050 > 1049 and nothing is read. A length of 1 is refused too, because length - 2u below would
  // wrap to a huge number.
  uint32_t offset = db_synopsis_offset(r);
  uint16_t length = db_synopsis_length(r);
  if (length == 0) {
    line("synopsis", "(none)");
  } else if (uintmax_t{offset} + length > synopsis_size || length < 2) {
    line("synopsis",
         "(at " + std::to_string(offset) + ", " + std::to_string(length) + " bytes: outside SYNOPSIS.DAT, not read)");
  } else {
    std::vector<char> buffer(length);
    db_read_synopsis(offset, length, buffer.data());
    // The last two bytes end the entry and are not shown.
    line("synopsis", inspect_field_text(buffer.data(), length - 2u));
  }
}

}  // namespace

// Works in three steps: sort the arguments into BookNos and ISBNs, turn the ISBNs into BookNos by
// searching, then print the records in the order asked for. A bad argument ends the command with 2
// before the disc is used; a book not found only sets the status to 1, and the others are still
// printed.
int disc_dump(int argc, char** argv) {
  if (int status = inspect_usage(argc, argv, kUsage, false); status >= 0) return status;
  std::vector<unsigned long> wanted;
  std::vector<std::pair<std::size_t, std::string>> by_isbn;  // place in wanted, ISBN-10
  std::set<std::size_t> missing;                             // places whose ISBN no book has
  for (int i = 2; i < argc; ++i) {
    IsbnResult isbn = isbn_normalise(argv[i]);
    if (!isbn.isbn10.empty()) {
      // A placeholder keeps the argument's position in the output until the search fills it in.
      // The 0 is itself a valid BookNo, so a failed search has to be noted in missing and cannot
      // be told from the value.
      by_isbn.push_back({wanted.size(), isbn.isbn10});
      wanted.push_back(0);
      continue;
    }
    if (isbn.status == IsbnStatus::Prefix979) {
      std::fprintf(stderr, "shelfdex-disc dump: %s begins 979 and has no ISBN-10; a disc holds ISBN-10s only\n",
                   argv[i]);
      return 2;
    }
    // strtoul reports overflow through errno, which it does not clear, hence the reset. It also
    // accepts a minus sign and wraps the value, so a leading '-' is refused separately. An empty
    // argument leaves end on the terminator and needs its own test, while "12x" is caught by end
    // stopping at the x.
    char* end = nullptr;
    errno = 0;
    unsigned long n = std::strtoul(argv[i], &end, 10);
    if (!*argv[i] || *end || errno || n > 65535 || argv[i][0] == '-') {
      std::fprintf(stderr, "shelfdex-disc dump: '%s' is no BookNo (0 to 65535) nor an ISBN\n", argv[i]);
      return 2;
    }
    wanted.push_back(n);
  }
  // Plain BookNos need only the two data files, so a disc whose indexes are missing can still be
  // dumped; an ISBN calls for the whole catalogue.
  if (!inspect_use_disc("dump", argv[1],
                        by_isbn.empty() ? std::initializer_list<const char*>{"BOOK.DAT", "SYNOPSIS.DAT"}
                                        : CATALOGUE_FILES))
    return 2;
  fs::path dir(argv[1]);
  // The division drops a partial record at the end of the file, so such a record is never read.
  uintmax_t books = fs::file_size(dir / "BOOK.DAT") / BOOK_RECORD_SIZE;
  uintmax_t synopsis_size = fs::file_size(dir / "SYNOPSIS.DAT");
  // Without arguments every whole record is listed, stopping at 65535, the highest BookNo the
  // command accepts.
  if (wanted.empty())
    for (uintmax_t n = 0; n < books && n <= 65535; ++n) wanted.push_back(static_cast<unsigned long>(n));
  int status = 0;
  if (!by_isbn.empty()) {
    // The program's own ISBN search, which reads the index as the search screen does.
    db_open_files();
    db_load_index_directory();
    // Each pair names the slot in wanted that its result belongs to, so searching the ISBNs apart
    // from the BookNos does not disturb the order.
    for (const auto& [at, isbn] : by_isbn) {
      SearchCriteria criteria;
      search_clear_criteria(&criteria);
      std::memcpy(criteria.isbn, isbn.data(), sizeof criteria.isbn);
      BookNo* list = nullptr;
      uint16_t count = 0;
      SearchOutcome outcome = SearchOutcome::FOUND;
      search_run(&criteria, &list, &count, &outcome);
      // No book found is not fatal: the slot is marked and the loop goes on to the next ISBN.
      if (count == 0) {
        std::fprintf(stderr, "shelfdex-disc dump: no book has the ISBN %s\n", isbn.c_str());
        missing.insert(at);
        status = 1;
        continue;
      }
      // Only the first book of the result list is dumped when several share the ISBN.
      wanted[at] = list[0];
    }
    // Closed here because BookFile and SynopsisFile are assigned again just below.
    db_close_files();
  }

  // Only the two files the records need, through the program's own handles.
  BookFile = std::fopen(app_data_path("BOOK.DAT"), "rb");
  SynopsisFile = std::fopen(app_data_path("SYNOPSIS.DAT"), "rb");
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (missing.count(i)) continue;
    // Covers typed BookNos and those the ISBN index gave alike, so an index entry past the end of
    // BOOK.DAT does not lead to a read.
    if (wanted[i] >= books) {
      std::fprintf(stderr, "shelfdex-disc dump: no book %lu; BOOK.DAT holds %ju\n", wanted[i], books);
      status = 1;
      continue;
    }
    if (i) std::printf("\n");
    dump_book(static_cast<BookNo>(wanted[i]), synopsis_size);
  }
  inspect_release_disc();
  return status;
}
