/*
 * Takes the catalogue files apart and collects every fault met, going on wherever the rest can
 * still be read. Both entry points give Checker a function that fetches a file by name, from a
 * folder or from memory, and from there on the checks are the same. BOOK.DAT comes first, because
 * the record count it yields is what every BookNo in the indexes is measured against. AZ09.IND
 * comes next, as it holds the offset and size of each bucket in the index files. Each such place
 * is compared with the file's size before its bytes are fetched.
 */
#include "disc_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "catalogue/book_record.h"
#include "catalogue/index_directory.h"
#include "catalogue/index_layout.h"
#include "file_kind.h"
#include "inspect_text.h"
#include "platform/cp437.h"
#include "base/app_globals.h"

namespace fs = std::filesystem;

namespace {

// A catalogue file: read whole when the checks need all of it (within the format's
// bounds), otherwise only its size is known and the places the directory names are read.
struct File {
  std::string name;
  // When false, the other contents must not be used; load reports the problem instead.
  bool present = false;
  std::string problem;  // why it is not present: missing, a folder, too large, ...
  std::uint64_t size = 0;
  std::string bytes;  // the whole file, when read whole
  fs::path path;      // on disc, for reading places of a file not read whole
  // Tells place_bytes whether to cut from bytes or to go back to the path.
  bool whole = false;
  const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(bytes.data()); }
};

// The most of each file the program can use: BOOK.DAT 65,536 records, the index files
// their buckets of at most 65,535 bytes each (read by place, not whole), SYNOPSIS.DAT
// only sized. A file past its bound, a device or a pipe is never read to its end.
std::uint64_t whole_bound(const std::string& name) {
  if (name == "BOOK.DAT") return 65536ull * BOOK_RECORD_SIZE;
  // The subject count is a 16-bit number and each subject takes 10 bytes, so the largest directory
  // is the fixed part plus 655,350 bytes.
  if (name == "AZ09.IND") return DIRECTORY_FIXED_BYTES + 10ull * 65535;
  return 0;  // not read whole
}

// The order of the tests matters: existence, kind, size, and only then opening. Opening a pipe
// could block, and a file over its bound must not be loaded into memory.
File read_file(const fs::path& dir, const char* name) {
  File f;
  f.name = name;
  f.path = dir / name;
  std::error_code ec;
  fs::file_status st = fs::status(f.path, ec);
  if (!fs::exists(st)) {
    // status follows links, so a link whose target is gone looks like a missing file;
    // symlink_status looks at the link itself and tells the two apart.
    f.problem = fs::is_symlink(fs::symlink_status(f.path, ec)) ? "a link to nothing" : "missing";
    return f;
  }
  // The comma expression stores the reason and then returns f, with present still false; the
  // returns below do the same.
  if (std::string why = inspect_not_a_file(st); !why.empty()) return f.problem = why, f;
  f.size = fs::file_size(f.path, ec);
  std::uint64_t bound = whole_bound(name);
  if (bound && f.size > bound)
    return f.problem =
               std::to_string(f.size) + " bytes, more than the format allows (" + std::to_string(bound) + "); not read",
           f;
  // Opened even when nothing is read from it here, so a file without read permission is reported
  // now and not when its places are fetched.
  std::ifstream in(f.path, std::ios::binary);
  if (!in) return f.problem = "unreadable", f;
  if (bound) {
    f.bytes.resize(static_cast<std::size_t>(f.size));
    in.read(f.bytes.data(), static_cast<std::streamsize>(f.size));
    // Fewer bytes than the size promised would leave the tail of the buffer as zeros, which the
    // checks would take for contents.
    if (static_cast<std::uint64_t>(in.gcount()) != f.size) return f.problem = "unreadable to its end", f;
    f.whole = true;
  }
  f.present = true;
  return f;
}

// The bytes of a place inside f (the caller has checked it lies inside).
std::string place_bytes(const File& f, std::uint64_t offset, std::size_t size) {
  // The offset and size must have passed in_file, as substr throws when the offset lies beyond the
  // end.
  if (f.whole) return f.bytes.substr(static_cast<std::size_t>(offset), size);
  std::string out(size, '\0');
  std::ifstream in(f.path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(out.data(), static_cast<std::streamsize>(size));  // a file cut since it was sized reads as zeros
  return out;
}

// Field contents are in code page 437 while fault texts are UTF-8, so whatever is quoted from a
// disc goes through here.
std::string in_quotes(const std::string& cp437) {
  std::string s = "'";
  s += platform::cp437_to_utf8(cp437);
  return s += '\'';
}

// Good for one run: run moves the collected result out, so a second check needs a new Checker.
class Checker {
 public:
  explicit Checker(std::function<File(const char*)> read) : read_(std::move(read)) {}

  DiscCheck run() {
    // All eight files are loaded before any is examined, so each missing one is reported even if
    // the run ends early for want of a usable directory.
    File book = load("BOOK.DAT"), synopsis = load("SYNOPSIS.DAT"), directory = load("AZ09.IND");
    File keyword[3] = {load("SURNAME.IND"), load("TITLE.IND"), load("SERIES.IND")};
    File subject = load("SUBJECT.IND"), isbn = load("ISBN.IND");
    if (book.present) check_books(book, synopsis);
    // Without the directory there is no telling where a bucket begins, so the index checks are
    // dropped and the faults found so far are returned.
    if (!directory.present || !read_directory(directory)) return std::move(result_);
    // Must list the tables in the same order as keyword above, since one k selects both the file
    // and its places.
    const std::vector<Place>* places[3] = {&surname_, &title_, &series_};
    for (int k = 0; k < 3; ++k)
      if (keyword[k].present && book.present) check_keyword_index(keyword[k], *places[k]);
    // The index checks also wait for BOOK.DAT: with no books counted, every BookNo would be
    // reported as naming none.
    if (subject.present && book.present) check_subjects(subject);
    if (isbn.present && book.present) check_isbns(isbn, book);
    return std::move(result_);
  }

 private:
  // A stretch of an index file as the directory gives it, in bytes; size 0 means an empty bucket.
  struct Place {
    uint32_t offset;
    uint16_t size;
  };

  void fault(const std::string& file, const std::string& where, const std::string& what) {
    result_.faults.push_back({file, where, what});
  }

  // A reader may leave problem empty, as the one for files in memory does, and then the general
  // wording is used.
  File load(const char* name) {
    File f = read_(name);
    if (!f.present) fault(name, "", f.problem.empty() ? "missing or unreadable" : f.problem);
    return f;
  }

  bool book_exists(BookNo b) const { return b < result_.books; }

  void check_books(const File& book, const File& synopsis) {
    // Rounded down, so a partial last record is reported below but is neither examined nor counted
    // as a book.
    result_.books = book.bytes.size() / BOOK_RECORD_SIZE;
    if (book.bytes.size() % BOOK_RECORD_SIZE)
      fault(book.name, "", std::to_string(book.bytes.size()) + " bytes: not a whole number of 492-byte records");
    // Reached only with files held in memory, because read_file refuses a BOOK.DAT of more than
    // 65,536 records.
    if (result_.books > 65536)
      fault(book.name, "", std::to_string(result_.books) + " records: a BookNo reaches 65,535");
    for (size_t n = 0; n < result_.books; ++n) {
      BookRecord r;
      std::memcpy(&r, book.bytes.data() + n * BOOK_RECORD_SIZE, sizeof r);
      std::string where = "record " + std::to_string(n);
      number_field(book.name, where, "year", r.year, sizeof r.year);
      number_field(book.name, where, "month", r.month, sizeof r.month);
      number_field(book.name, where, "edition", r.edition, sizeof r.edition);
      number_field(book.name, where, "pages", r.pages, sizeof r.pages);
      // Both fields must be numeric before they are converted below. If the offset is bad, the
      // length is not looked at and the record yields one fault for its place.
      bool located = number_field(book.name, where, "synopsis offset", r.synopsis_offset, sizeof r.synopsis_offset) &&
                     number_field(book.name, where, "synopsis length", r.synopsis_length, sizeof r.synopsis_length);
      if (!located) continue;
      // The leading "0" makes a blank field read as zero, where stoull would throw on empty text;
      // it does not alter other values, "01200" being 1200.
      uint64_t offset = std::stoull("0" + trimmed(r.synopsis_offset, sizeof r.synopsis_offset));
      uint64_t length = std::stoull("0" + trimmed(r.synopsis_length, sizeof r.synopsis_length));
      if (length == 0) continue;
      // The limits are tested first and the end of the file last, so a record gets at most one of
      // these faults. With offset 900, length 200 and a file of 1000 bytes, 1100 > 1000 and the
      // third applies.
      if (length > 65535 || offset > 0xFFFFFFFFull)
        fault(book.name, where, "synopsis offset or length past what the program reads (32-bit offset, 16-bit length)");
      else if (length < 2)
        fault(book.name, where, "synopsis length " + std::to_string(length) + " leaves no room for its two end bytes");
      else if (synopsis.present && offset + length > synopsis.size)
        fault(book.name, where,
              "synopsis at " + std::to_string(offset) + ", " + std::to_string(length) +
                  " bytes, runs past the end of " + "SYNOPSIS.DAT (" + std::to_string(synopsis.size) + " bytes)");
    }
  }

  // Strips spaces only, so a NUL or a tab inside a number field stays and is reported. A field of
  // nothing but spaces gives an empty string.
  static std::string trimmed(const char* f, size_t n) {
    size_t a = 0;
    while (a < n && f[a] == ' ') ++a;
    while (n > a && f[n - 1] == ' ') --n;
    return std::string(f + a, n - a);
  }

  // Digits, with spaces around them, or blank.
  bool number_field(const std::string& file, const std::string& where, const char* name, const char* f, size_t n) {
    // A blank field leaves the loop nothing to look at and so passes. The fault quotes the field
    // untrimmed, and the first wrong character ends the check.
    std::string t = trimmed(f, n);
    for (char c : t)
      if (c < '0' || c > '9') {
        fault(file, where, std::string(name) + " " + in_quotes(std::string(f, n)) + " is not a number");
        return false;
      }
    return true;
  }

  // Walks the directory from front to back with one running position: version, the three keyword
  // tables, the subject count, the subjects, then the ISBN table. Returns false when the file is
  // too short to yield all places.
  bool read_directory(const File& d) {
    const unsigned char* p = d.data();
    // The fixed size covers everything but the subject entries, so after this test the version,
    // the keyword tables and the count can be read without further checks.
    if (d.bytes.size() < DIRECTORY_FIXED_BYTES) {
      fault(d.name, "", std::to_string(d.bytes.size()) + " bytes: cut short (at least 714 needed)");
      return false;
    }
    // Another version is reported, but reading goes on, so faults in the rest are still found.
    if (std::memcmp(p, APP_VERSION, INDEX_VERSION_BYTES) != 0)
      fault(d.name, "version",
            "data version " + in_quotes(d.bytes.substr(0, 4)) + " is not the program's '" +
                std::string(APP_VERSION, 4) + "'");
    size_t at = INDEX_VERSION_BYTES;
    // Moves the shared position on as it reads, so the calls must follow the order of the tables
    // in the file.
    auto places = [&](std::vector<Place>& into, int n) {
      for (int i = 0; i < n; ++i, at += sizeof(DirectoryBucketEntry))
        into.push_back({db_get_u32(p + at), db_get_u16(p + at + 4)});
    };
    places(surname_, KEYWORD_BUCKET_COUNT);
    places(title_, KEYWORD_BUCKET_COUNT);
    places(series_, KEYWORD_BUCKET_COUNT);
    uint16_t n = db_get_u16(p + at);
    at += 2;
    // The count comes from the file, so its entries must be shown to fit before they are read: 3
    // subjects need 714 + 30 = 744 bytes. The ISBN table after them is covered by the same test.
    if (d.bytes.size() < DIRECTORY_FIXED_BYTES + 10u * n) {
      fault(d.name, "",
            "lists " + std::to_string(n) + " subjects but is cut short at " + std::to_string(d.bytes.size()) +
                " bytes (" + std::to_string(DIRECTORY_FIXED_BYTES + 10u * n) + " needed)");
      return false;
    }
    // Ten bytes for each subject: a code of four characters, a 32-bit offset and a 16-bit size.
    for (uint16_t i = 0; i < n; ++i, at += sizeof(DirectorySubjectEntry))
      subjects_.push_back({d.bytes.substr(at, 4), {db_get_u32(p + at + 4), db_get_u16(p + at + 8)}});
    places(isbn_, ISBN_BUCKET_COUNT);
    return true;
  }

  // False when the place lies outside the file.
  bool in_file(const File& f, const std::string& where, Place place) {
    // Added in 64 bits, since in 32 an offset of 4,294,967,295 with a size of 10 would wrap to 9
    // and pass.
    if (uint64_t{place.offset} + place.size <= f.size) return true;
    fault(f.name, where,
          "bytes " + std::to_string(place.offset) + " to " + std::to_string(uint64_t{place.offset} + place.size) +
              " run past the end of the file (" + std::to_string(f.size) + " bytes)");
    return false;
  }

  // Goes through each bucket with the program's own entry reader, so what is checked here is what
  // a search would meet. A fault in an entry does not stop the scan; a broken entry ends its
  // bucket only.
  void check_keyword_index(const File& f, const std::vector<Place>& places) {
    for (int b = 0; b < KEYWORD_BUCKET_COUNT; ++b) {
      char bucket_char = KEYWORD_BUCKET_CHARS[b];
      std::string where = std::string("bucket '") + bucket_char + "'";
      Place place = places[b];
      if (place.size == 0 || !in_file(f, where, place)) continue;
      const std::string bytes = place_bytes(f, place.offset, place.size);
      const unsigned char* block = reinterpret_cast<const unsigned char*>(bytes.data());
      // pos is moved on by the reader, while start stays at the beginning of the current entry for
      // use in the messages.
      uint16_t pos = 0, start = 0;
      KeywordEntry e;
      BucketScan scan;
      std::set<std::string> seen;
      while ((scan = db_next_keyword_entry(block, place.size, &pos, &e)) == BucketScan::Entry) {
        ++result_.keys;
        std::string key(e.key, e.key_length);
        std::string at = where + ", byte " + std::to_string(start) + ", key " + in_quotes(key);
        if (key.empty() || key[0] != bucket_char) fault(f.name, at, "key does not begin with the bucket's character");
        // A title word goes on scanning after a match; a surname or series word stops.
        if (!seen.insert(key).second)
          fault(f.name, at,
                f.name == "TITLE.IND"
                    ? "key listed twice in its bucket; a search gathers the books of both"
                    : "key listed twice in its bucket; a search for the whole key finds the first only");
        if (e.count == 0) fault(f.name, at, "key with no books");
        if (std::any_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
          fault(f.name, at, "key has lower-case letters, which typed criteria never have");
        // Checks each BookNo the entry lists, so one key can give several faults.
        for (uint16_t i = 0; i < e.count; ++i) {
          BookNo book = db_book_at(e.books, i);
          if (!book_exists(book)) no_book(f.name, at, book);
        }
        start = pos;
      }
      if (scan == BucketScan::Broken) {
        // Tells the two kinds of break apart: a zero byte from pos onwards means the key did end,
        // so it is the book list that does not fit.
        bool terminated = std::memchr(block + pos, 0, place.size - pos) != nullptr;
        fault(f.name, where + ", byte " + std::to_string(pos),
              terminated ? "entry's books run past the end of the bucket"
                         : "key has no terminator before the bucket ends");
      }
    }
  }

  void no_book(const std::string& file, const std::string& where, BookNo book) {
    fault(file, where, "names book " + std::to_string(book) + ", but BOOK.DAT holds " + std::to_string(result_.books));
  }

  // Walks the subjects in directory order. A code listed twice is reported, yet its second block
  // is checked as well.
  void check_subjects(const File& f) {
    std::set<std::string> codes;
    for (const auto& [code, place] : subjects_) {
      std::string where = "subject " + in_quotes(code);
      if (!codes.insert(code).second) fault("AZ09.IND", where, "code listed twice; a search reads the first only");
      if (place.size == 0 || !in_file(f, where, place)) continue;
      const std::string bytes = place_bytes(f, place.offset, place.size);
      const unsigned char* block = reinterpret_cast<const unsigned char*>(bytes.data());
      // The count takes two bytes, so a block of one byte has to be turned away before db_get_u16
      // reads it.
      if (place.size < 2) {
        fault(f.name, where, "block of 1 byte has no room for its count");
        continue;
      }
      uint16_t count = db_get_u16(block);
      uint16_t held = db_subject_block_count(block, place.size);
      // The size must match the count exactly: 3 books need 2 + 6 = 8 bytes, and a block of 10 is
      // a fault just as one of 6 is.
      if (held < count || place.size != 2u + 2u * count)
        fault(f.name, where,
              "count " + std::to_string(count) + " does not fit the block of " + std::to_string(place.size) + " bytes");
      // Goes by held and not by the count the block claims, which may be more than its bytes
      // provide.
      for (uint16_t i = 0; i < held; ++i) {
        BookNo book = db_book_at(block + 2, i);
        if (!book_exists(book)) no_book(f.name, where, book);
      }
    }
  }

  // Checks each entry both ways: that it lies in the bucket its ISBN selects, and that the book it
  // names carries that ISBN.
  void check_isbns(const File& f, const File& book) {
    for (int b = 0; b < ISBN_BUCKET_COUNT; ++b) {
      std::string where = "bucket '" + std::to_string(b) + "'";
      Place place = isbn_[b];
      if (place.size == 0 || !in_file(f, where, place)) continue;
      if (place.size % sizeof(IsbnIndexEntry))
        fault(f.name, where, std::to_string(place.size % sizeof(IsbnIndexEntry)) + " bytes after the last whole entry");
      const std::string bytes = place_bytes(f, place.offset, place.size);
      // The condition asks for a whole entry, so bytes left over at the end are reported above but
      // not read as an entry.
      for (uint32_t at = 0; at + sizeof(IsbnIndexEntry) <= place.size; at += sizeof(IsbnIndexEntry)) {
        const char* entry = bytes.data() + at;
        std::string isbn(entry, 10);
        BookNo n = db_get_u16(reinterpret_cast<const unsigned char*>(entry) + 10);
        std::string at_isbn = where + ", ISBN " + in_quotes(isbn);
        if (entry[ISBN_BUCKET_CHAR_POSITION] != ISBN_BUCKET_CHARS[b])
          fault(f.name, at_isbn, "ninth character does not select this bucket");
        // Existence is settled first, because the comparison reads the book's record straight from
        // BOOK.DAT. The ISBN is the record's first ten bytes.
        if (!book_exists(n)) {
          no_book(f.name, at_isbn, n);
        } else if (std::memcmp(book.bytes.data() + size_t{n} * BOOK_RECORD_SIZE, entry, 10) != 0) {
          fault(f.name, at_isbn,
                "names book " + std::to_string(n) + ", whose ISBN is " +
                    in_quotes(book.bytes.substr(size_t{n} * BOOK_RECORD_SIZE, 10)));
        }
      }
    }
  }

  std::function<File(const char*)> read_;
  DiscCheck result_;
  // Indexed by bucket number, in step with KEYWORD_BUCKET_CHARS and ISBN_BUCKET_CHARS.
  std::vector<Place> surname_, title_, series_, isbn_;
  // Code and place in the order of the directory, with duplicates kept so that they can be
  // reported.
  std::vector<std::pair<std::string, Place>> subjects_;
};

}  // namespace

// The lambda holds dir by reference, which is sound because the Checker is gone before this
// function returns.
DiscCheck check_disc(const fs::path& dir) {
  return Checker([&](const char* name) { return read_file(dir, name); }).run();
}

// A name not in the map comes back with present false, which load turns into a fault. Files found
// are marked whole, so place_bytes cuts from memory and never uses the empty path.
DiscCheck check_disc_files(const std::map<std::string, std::string>& files) {
  return Checker([&](const char* name) {
           File f;
           f.name = name;
           if (auto it = files.find(name); it != files.end())
             f.bytes = it->second, f.size = f.bytes.size(), f.present = f.whole = true;
           return f;
         })
      .run();
}
