// Makes the catalogue files of a disc from a list of books: BOOK.DAT, SYNOPSIS.DAT, the
// five index files, their directory AZ09.IND and SUBJECT.DAT. The importers fill
// CatalogueBook from their feeds; tests use the same call to make fixture discs.
//
// Every text here is CP437 bytes. Fields longer than their place in the record are cut
// (and reported); numbers are given as the texts they were in the feed and checked here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/disc_settings.h"

struct CatalogueBook {
  std::string isbn;                  // 10 characters, no hyphens (the importers normalise)
  std::string title;                 // as displayed
  std::vector<std::string> authors;  // surname first, e.g. "VAN DER BERG J."; at most 10 kept
  std::string edition;               // "0".."99", "" = not stated
  std::string cover;                 // PBK, HBK, CDROM, ...
  std::string price_gbp;             // decimal text "12.95"; "" or "0" = no price
  std::string price_dem;
  std::string price_usd;
  std::string month;    // "1".."12", "" = none
  std::string year;     // "1994", or "94" (the year of the window ending in 94); "" = none;
                        // outside the disc's window (1901-1999 by default) becomes "00"
  std::string subject;  // 4-character subject code
  std::string pages;    // "0".."9999", "" = not stated
  std::string illustrations;
  std::string series;
  std::string level;
  std::string synopsis;            // one paragraph; "" = no synopsis
  std::string source;              // where the book came from, for messages ("books.csv line 7")
  std::string publisher, imprint;  // as the feed names them (ONIX only), for the build's filters
};

// Where the importers put each book they make; false from add stops the import (the
// reason is then in the report's error).
class BookSink {
 public:
  virtual ~BookSink() = default;
  virtual bool add(CatalogueBook&& book) = 0;
};

// Keeps every book in a list.
class BooksInList : public BookSink {
 public:
  explicit BooksInList(std::vector<CatalogueBook>& books) : books_(books) {}
  bool add(CatalogueBook&& book) override {
    books_.push_back(std::move(book));
    return true;
  }

 private:
  std::vector<CatalogueBook>& books_;
};

// The books a disc is written from, by BookNo; a reference from at is read before the next call.
class CatalogueBooks {
 public:
  virtual ~CatalogueBooks() = default;
  virtual std::size_t size() const = 0;
  virtual const CatalogueBook& at(std::size_t i) const = 0;
  // The year text alone, which the choice of the year base reads of every book.
  virtual std::string year(std::size_t i) const { return at(i).year; }
};

class CatalogueBooksOfList : public CatalogueBooks {
 public:
  explicit CatalogueBooksOfList(const std::vector<CatalogueBook>& books) : books_(books) {}
  std::size_t size() const override { return books_.size(); }
  const CatalogueBook& at(std::size_t i) const override { return books_[i]; }

 private:
  const std::vector<CatalogueBook>& books_;
};

struct CatalogueSubject {
  std::string code;  // exactly 4 characters
  std::string name;
};

enum class BuildWarning {
  FieldCut,        // a text longer than its field, cut
  YearOutOfRange,  // a year the record cannot hold, stored as "00"
  NoYear,          // a book whose feed gives no year (where a feed should always give one)
  BadNumber,       // an edition, month, page count or price that is no number in range
  CheckDigit,      // an ISBN whose check character is wrong (the book is kept)
  DuplicateIsbn,   // a second book with an ISBN already written
  UnknownSubject,  // a subject code not in the subjects list
  TooManyAuthors,  // more than 10 authors: the rest dropped
  SkippedRecord,   // an input record not written (no ISBN, ISBN-13 979, unreadable row)
  Encoding,        // text that is not what the feed declares, or has no CP437 form
  PriceNotUsed,    // a price without a currency, or in one the disc has no field for
  TextLeftOut,     // feed text the reader does not take in (nesting too deep, unknown entities)
  Other,
};
constexpr std::size_t BUILD_WARNING_KINDS = static_cast<std::size_t>(BuildWarning::Other) + 1;

// Short name of a kind for the summary ("field cut", "year out of range", ...).
const char* build_warning_name(BuildWarning kind);

// Counts the summary gives beside the warnings: one topic ("names", "pages"), its parts
// in the order first met ("from KeyNames": 12).
struct ReportTally {
  std::string topic;
  std::vector<std::pair<std::string, std::size_t>> parts;
};

struct BuildReport {
  std::size_t records_read = 0;                                        // input records seen by the importers
  std::size_t records_skipped = 0;                                     // of those, not handed to the writer
  std::size_t records_filtered = 0;                                    // of those, left out by the build's filters
  bool filtered = false;                                               // the build had filters
  std::size_t books_written = 0;                                       // records in BOOK.DAT
  std::array<std::vector<std::string>, BUILD_WARNING_KINDS> warnings;  // the first messages of each kind
  std::array<std::size_t, BUILD_WARNING_KINDS> counts{};               // every message, by kind
  // How many messages of a kind are kept in warnings (a large feed has very many); each
  // message also goes to on_warning, when set, as it is made.
  std::size_t kept_per_kind = std::numeric_limits<std::size_t>::max();
  std::function<void(BuildWarning, const std::string&)> on_warning;
  std::string error;                       // why the build stopped; empty when it did not
  uint16_t year_base = YEAR_BASE_DEFAULT;  // of the disc written
  std::size_t years_outside = 0;           // books whose year is outside its window

  std::vector<ReportTally> tallies;
  std::vector<std::string> advice;  // how to choose otherwise, each said once

  void warn(BuildWarning kind, std::string message);
  void tally(const std::string& topic, const std::string& part, std::size_t n = 1);
  std::size_t tallied(const std::string& topic, const std::string& part) const;  // 0 when never tallied
  void advise(const std::string& hint);
  std::size_t count(BuildWarning kind) const { return counts[static_cast<std::size_t>(kind)]; }
  std::size_t warning_total() const;
};

struct CatalogueWriteOptions {
  std::string data_version = "1.10";       // the first 4 bytes of AZ09.IND
  uint16_t year_base = YEAR_BASE_DEFAULT;  // stored years are year_base + 1 .. year_base + 99
  // Settings set in SETTINGS.DAT besides YEAR_BASE (CONTACT, FAX), key and CP437 value.
  std::vector<std::pair<std::string, std::string>> settings;
  // The other files of a disc (fonts, texts, settings...), by name, from a template disc.
  std::map<std::string, std::string> template_files;
  bool template_replaces = false;  // over files of dir with the same name; else only what dir lacks
};

// The catalogue files of books (BookNo = position in the list) and subjects, by name,
// without writing them anywhere (SETTINGS.DAT and the template's files are not among
// them). False with report.error set when a limit is passed.
bool build_catalogue_files(const CatalogueBooks& books, const std::vector<CatalogueSubject>& subjects,
                           BuildReport& report, const CatalogueWriteOptions& options,
                           std::map<std::string, std::string>& files);
inline bool build_catalogue_files(const std::vector<CatalogueBook>& books,
                                  const std::vector<CatalogueSubject>& subjects, BuildReport& report,
                                  const CatalogueWriteOptions& options, std::map<std::string, std::string>& files) {
  return build_catalogue_files(CatalogueBooksOfList(books), subjects, report, options, files);
}

// Writes the catalogue files of books (BookNo = position in the list) and subjects into
// a new folder, built beside dir and renamed into place only when every file is complete.
// Files already in dir that the builder does not make (fonts, texts, ...) are kept, and
// the template's files added as the options say. SETTINGS.DAT gets the year base and the
// options' settings, its other lines (from dir, or from the template when that supplies
// the file) kept; a disc of the default base without the file and without settings to
// set gets none, as the format was designed.
// Returns false with report.error set when a limit is passed (a bucket over 65,535 bytes,
// more than 65,536 books) or a file cannot be written; dir is then as it was before.
bool build_write_catalogue(const std::filesystem::path& dir, const CatalogueBooks& books,
                           const std::vector<CatalogueSubject>& subjects, BuildReport& report,
                           const CatalogueWriteOptions& options = {});
inline bool build_write_catalogue(const std::filesystem::path& dir, const std::vector<CatalogueBook>& books,
                                  const std::vector<CatalogueSubject>& subjects, BuildReport& report,
                                  const CatalogueWriteOptions& options = {}) {
  return build_write_catalogue(dir, CatalogueBooksOfList(books), subjects, report, options);
}
