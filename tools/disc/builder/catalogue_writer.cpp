/*
 * Builds a disc's catalogue files in memory, then puts them in the disc's folder.
 * build_catalogue_files fills one fixed-size record a book, appends its synopsis and draws the
 * index keys from the finished record, so the indexes agree with the text as stored. A book's
 * position in the list is its BookNo throughout. build_write_catalogue calls it first, then adds
 * template files and settings, and replaces the folder last, so a limit passed while building
 * leaves the disc alone. Both report through BuildReport, whose methods are defined here too.
 */
#include "catalogue_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

#include "book_fields.h"
#include "build_summary.h"
#include "cp437.h"
#include "disc_folder.h"
#include "index_files.h"
#include "index_keys.h"
#include "settings_text.h"
#include "util/hash.h"

namespace {

constexpr std::size_t BOOKS_MAX = 65536;  // a BookNo is 16 bits

std::string subject_file(const std::vector<CatalogueSubject>& subjects, BuildReport& report) {
  std::string out;
  std::set<std::string> seen;
  for (const auto& s : subjects) {
    std::string line = s.code;
    // The code is padded or cut to four characters, so the name starts at the same place in each
    // line; "AB" becomes "AB" and two spaces.
    line.resize(4, ' ');
    // The first entry of a code wins. The repeat is passed over silently because
    // build_catalogue_files has already warned of it.
    if (!seen.insert(line).second) continue;
    std::string name = s.name;
    // A line break inside a name would end its line early and make the rest look like another
    // subject.
    for (char& c : name)
      if (c == '\n' || c == '\r') c = ' ';
    if (name.empty()) {
      report.warn(BuildWarning::Other, "subject '" + cp437_to_utf8(line) + "' has no name; shown as its code");
      name = line;
    }
    out += line + name + "\n";
  }
  return out;
}

// The ISBNs of the books so far, held as their BookNos in an open-addressed table over
// the records' own bytes: no allocation a book, and 512 KB for a full disc, which the
// cache holds better than a table twice its size. Each slot keeps 15 bits of its ISBN's
// hash beside the BookNo, so a probe reads another record only when those agree.
class IsbnsSeen {
 public:
  IsbnsSeen(const std::string& book_dat, std::size_t books) : book_dat_(book_dat) {
    // The size is a power of two, so a mask can pick the place, and at least twice the number of
    // books, so half the slots stay empty and a probe in insert always ends. 65,536 books take
    // 131,072 slots of 4 bytes.
    std::size_t size = 16;
    while (size < 2 * books) size <<= 1;
    slots_.assign(size, 0);
  }

  // False when an earlier book holds book n's ISBN (n below 65,536).
  bool insert(std::size_t n) {
    // Book n's record must be filled before this call, as its ISBN is read from there.
    const char* isbn = isbn_of(n);
    const std::uint64_t h = hash(isbn);
    // The shift binds tighter than the |: the top 15 bits of the hash go to bits 16 to 30, below
    // OCCUPIED and above the BookNo.
    const auto tag = static_cast<std::uint32_t>(OCCUPIED | (h >> 49) << 16);  // bits the place does not use
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
      std::uint32_t slot = slots_[i];
      if (slot == 0) {
        slots_[i] = tag | static_cast<std::uint32_t>(n);
        return true;
      }
      // Equal tags only suggest equal ISBNs; the bytes of both records decide.
      if ((slot & 0xFFFF0000u) == tag && std::memcmp(isbn_of(slot & 0xFFFFu), isbn, F_ISBN.width) == 0) return false;
    }
  }

 private:
  // Without this bit, book 0 with a tag of zero would look like an empty slot.
  static constexpr std::uint32_t OCCUPIED = 0x80000000u;
  const char* isbn_of(std::size_t n) const { return book_dat_.data() + n * RECORD_SIZE + F_ISBN.offset; }
  static std::uint64_t hash(const char* isbn) { return util_fnv1a(isbn, F_ISBN.width); }

  const std::string& book_dat_;
  std::vector<std::uint32_t> slots_;  // OCCUPIED, the tag, BookNo; 0 is an empty slot
};

}  // namespace

const char* build_warning_name(BuildWarning kind) {
  switch (kind) {
    case BuildWarning::FieldCut: return "field cut";
    case BuildWarning::YearOutOfRange: return "year out of range";
    case BuildWarning::NoYear: return "no year";
    case BuildWarning::BadNumber: return "bad number";
    case BuildWarning::CheckDigit: return "bad check digit";
    case BuildWarning::DuplicateIsbn: return "duplicate ISBN";
    case BuildWarning::UnknownSubject: return "unknown subject";
    case BuildWarning::TooManyAuthors: return "too many authors";
    case BuildWarning::SkippedRecord: return "record skipped";
    case BuildWarning::Encoding: return "encoding";
    case BuildWarning::PriceNotUsed: return "price not used";
    case BuildWarning::TextLeftOut: return "text left out";
    case BuildWarning::Other: return "other";
  }
  return "?";
}

void BuildReport::warn(BuildWarning kind, std::string message) {
  auto k = static_cast<std::size_t>(kind);
  ++counts[k];
  // Called before the message is moved into the list below, and also for messages past
  // kept_per_kind, which are counted but not kept.
  if (on_warning) on_warning(kind, message);
  if (warnings[k].size() < kept_per_kind) warnings[k].push_back(std::move(message));
}

// Topics and parts are searched one by one in plain lists, which keeps them in the order first
// met, as the summary prints them.
void BuildReport::tally(const std::string& topic, const std::string& part, std::size_t n) {
  auto t = std::find_if(tallies.begin(), tallies.end(), [&](const ReportTally& x) { return x.topic == topic; });
  if (t == tallies.end()) t = tallies.insert(tallies.end(), ReportTally{topic, {}});
  auto p = std::find_if(t->parts.begin(), t->parts.end(), [&](const auto& x) { return x.first == part; });
  if (p == t->parts.end())
    t->parts.emplace_back(part, n);
  else
    p->second += n;
}

std::size_t BuildReport::tallied(const std::string& topic, const std::string& part) const {
  for (const auto& t : tallies)
    if (t.topic == topic)
      for (const auto& [name, n] : t.parts)
        if (name == part) return n;
  return 0;
}

void BuildReport::advise(const std::string& hint) {
  if (std::find(advice.begin(), advice.end(), hint) == advice.end()) advice.push_back(hint);
}

std::size_t BuildReport::warning_total() const {
  std::size_t n = 0;
  for (std::size_t c : counts) n += c;
  return n;
}

bool build_catalogue_files(const CatalogueBooks& books, const std::vector<CatalogueSubject>& subjects,
                           BuildReport& report, const CatalogueWriteOptions& options,
                           std::map<std::string, std::string>& files) {
  // Zeroed first, so that every return of false leaves it at 0; files is likewise untouched until
  // the indexes are built.
  report.books_written = 0;
  report.year_base = options.year_base;
  if (books.size() > BOOKS_MAX) {
    report.error = "the catalogue has " + with_commas(books.size()) + " books, more than the 65,536 a disc can hold";
    return false;
  }

  std::set<std::string> codes;
  std::map<std::string, std::size_t> block_of;
  std::vector<SubjectBlock> blocks;
  for (const auto& s : subjects) {
    std::string code = s.code;
    code.resize(4, ' ');
    if (s.code.size() != 4)
      report.warn(BuildWarning::Other, "subject code '" + cp437_to_utf8(s.code) + "' is not 4 characters; used as '" +
                                           cp437_to_utf8(code) + "'");
    // Compared after padding, so "AB" and "AB" with two spaces count as the same code.
    if (!codes.insert(code).second) {
      report.warn(BuildWarning::Other,
                  "subject code '" + cp437_to_utf8(code) + "' listed twice; the second is not indexed");
      continue;
    }
    // Blocks are found by position, since the vector may move its elements as it grows.
    block_of[code] = blocks.size();
    blocks.push_back({code, {}});
  }

  // Each record appended as it is filled, into room for all, and blanked a record at a
  // time as it is: a full disc's 27 MB are passed over once, not blanked whole first.
  std::string book_dat;
  book_dat.reserve(books.size() * RECORD_SIZE);
  std::string synopsis_dat;
  KeywordIndex surnames("SURNAME.IND"), titles("TITLE.IND"), series("SERIES.IND");
  std::array<std::vector<std::pair<std::string, std::uint16_t>>, 10> isbns;
  IsbnsSeen isbns_seen(book_dat, books.size());
  BookKeys keys;  // one book's, its room kept for the next

  for (std::size_t n = 0; n < books.size(); ++n) {
    // The record is appended before its address is taken, because growing the string could move
    // it.
    book_dat.append(RECORD_SIZE, ' ');
    char* rec = &book_dat[n * RECORD_SIZE];
    const auto book_no = static_cast<std::uint16_t>(n);
    const CatalogueBook& book = books.at(n);
    std::string synopsis = fill_book_record(book, n, codes, options.year_base, report, rec);
    if (synopsis.empty()) {
      put_number(rec, F_SYNOPSIS_OFFSET, 0);
      put_number(rec, F_SYNOPSIS_LENGTH, 0);
    } else {
      // The offset is the size before this synopsis is added: a first text of 100 bytes gets
      // offset 0 and length 102, and the next starts at 102.
      put_number(rec, F_SYNOPSIS_OFFSET, synopsis_dat.size());
      put_number(rec, F_SYNOPSIS_LENGTH, synopsis.size() + 2);
      synopsis_dat += synopsis;
      synopsis_dat += "\r\n";  // the two bytes the length counts and the reader drops
    }
    if (synopsis_dat.size() > 0xFFFFFFFFull) {
      report.error = "SYNOPSIS.DAT would pass the 4 GB a synopsis offset can reach";
      return false;
    }

    // The keys come from the record and not from the book, so fill_book_record must have run.
    book_index_keys(rec, keys);
    auto label = [&] { return book_label(book, n); };  // for warnings only
    auto add_all = [&](KeywordIndex& index, const std::vector<std::string>& list) {
      for (const auto& key : list)
        if (!index.add(key, book_no))
          report.warn(BuildWarning::Other,
                      label() + ": key '" + cp437_to_utf8(key) + "' has no bucket; not in " + index.file_name());
    };
    add_all(surnames, keys.surnames);
    add_all(titles, keys.title_words);
    add_all(series, keys.series_words);

    std::string subject(rec + F_SUBJECT.offset, 4);
    // A subject without a block is not indexed, but the book stays on the disc.
    if (auto it = block_of.find(subject); it != block_of.end()) blocks[it->second].books.push_back(book_no);

    std::string_view isbn(rec + F_ISBN.offset, 10);
    char ninth = isbn[8];
    // ISBNs are shared out by their ninth character, the last before the check character:
    // 0123456789 goes to list 8. A record with no digit there is neither indexed by ISBN nor
    // checked for duplicates.
    if (ninth >= '0' && ninth <= '9') {
      // A duplicate only draws a warning; its record and its ISBN entry are still written.
      if (!isbns_seen.insert(n))
        report.warn(BuildWarning::DuplicateIsbn, label() +
                                                     ": ISBN already given to an earlier book; "
                                                     "a search by ISBN finds the earlier one");
      isbns[ninth - '0'].push_back({std::string(isbn), book_no});
    }
  }

  IndexFiles index;
  if (!build_index_files(surnames, titles, series, blocks, isbns, options.data_version, index, report)) return false;

  // Moved in, not copied: BOOK.DAT alone is 27 MB on a full disc.
  files.clear();
  // isbns_seen still refers to book_dat, so nothing may be inserted after this move.
  files.emplace("BOOK.DAT", std::move(book_dat));
  files.emplace("SYNOPSIS.DAT", std::move(synopsis_dat));
  files.emplace("SURNAME.IND", std::move(index.surname));
  files.emplace("TITLE.IND", std::move(index.title));
  files.emplace("SERIES.IND", std::move(index.series));
  files.emplace("SUBJECT.IND", std::move(index.subject));
  files.emplace("ISBN.IND", std::move(index.isbn));
  files.emplace("AZ09.IND", std::move(index.directory));
  files.emplace("SUBJECT.DAT", subject_file(subjects, report));
  report.books_written = books.size();
  return true;
}

bool build_write_catalogue(const std::filesystem::path& dir, const CatalogueBooks& books,
                           const std::vector<CatalogueSubject>& subjects, BuildReport& report,
                           const CatalogueWriteOptions& options) {
  std::map<std::string, std::string> files;
  if (!build_catalogue_files(books, subjects, report, options, files)) return false;
  // The call above set the count for files in memory; it stays 0 until the folder has been
  // replaced.
  report.books_written = 0;
  // A file just built is never replaced by the template's file of the same name.
  for (const auto& [name, bytes] : options.template_files)
    if (!files.count(name) && (options.template_replaces || !std::filesystem::exists(dir / name))) files[name] = bytes;
  // A disc of the designed base needs no settings file; one it has is kept up to date.
  std::string settings =
      files.count(DISC_SETTINGS_FILE) ? files[DISC_SETTINGS_FILE] : read_small_file(dir / DISC_SETTINGS_FILE);
  // When the template's settings file was taken, its text is the starting point, otherwise the one
  // in dir. Existing settings are rewritten even for the default base, so an old YEAR_BASE does
  // not outlive a rebuild.
  if (!settings.empty() || options.year_base != YEAR_BASE_DEFAULT || !options.settings.empty()) {
    settings = settings_text_with(settings, "YEAR_BASE", std::to_string(options.year_base));
    // Each setting is applied to the text the one before it left, so the order of options.settings
    // counts.
    for (const auto& [key, value] : options.settings) settings = settings_text_with(settings, key, value);
    files[DISC_SETTINGS_FILE] = settings;
  }
  if (!disc_folder_replace(dir, files, report.error)) return false;
  report.books_written = books.size();
  return true;
}
