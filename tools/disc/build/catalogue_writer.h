// Makes the catalogue files of a disc from a list of books: BOOK.DAT, SYNOPSIS.DAT, the
// five index files, their directory AZ09.IND and SUBJECT.DAT. The importers fill
// CatalogueBook from their feeds; tests use the same call to make fixture discs.
//
// Every text here is CP437 bytes. Fields longer than their place in the record are cut
// (and reported); numbers are given as the texts they were in the feed and checked here.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
  std::string year;     // "1994" or "94"; "" = none; outside 1900-1999 becomes "00"
  std::string subject;  // 4-character subject code
  std::string pages;    // "0".."9999", "" = not stated
  std::string illustrations;
  std::string series;
  std::string level;
  std::string synopsis;  // one paragraph; "" = no synopsis
  std::string source;    // where the book came from, for messages ("books.csv line 7")
};

struct CatalogueSubject {
  std::string code;  // exactly 4 characters
  std::string name;
};

enum class BuildWarning {
  FieldCut,        // a text longer than its field, cut
  YearOutOfRange,  // a year the record cannot hold, stored as "00"
  BadNumber,       // an edition, month, page count or price that is no number in range
  CheckDigit,      // an ISBN whose check character is wrong (the book is kept)
  DuplicateIsbn,   // a second book with an ISBN already written
  UnknownSubject,  // a subject code not in the subjects list
  TooManyAuthors,  // more than 10 authors: the rest dropped
  SkippedRecord,   // an input record not written (no ISBN, ISBN-13 979, unreadable row)
  Encoding,        // text that is not what the feed declares, or has no CP437 form
  Other,
};
constexpr std::size_t BUILD_WARNING_KINDS = static_cast<std::size_t>(BuildWarning::Other) + 1;

// Short name of a kind for the summary ("field cut", "year out of range", ...).
const char* build_warning_name(BuildWarning kind);

struct BuildReport {
  std::size_t records_read = 0;                                        // input records seen by the importers
  std::size_t records_skipped = 0;                                     // of those, not handed to the writer
  std::size_t books_written = 0;                                       // records in BOOK.DAT
  std::array<std::vector<std::string>, BUILD_WARNING_KINDS> warnings;  // messages by kind
  std::string error;                                                   // why the build stopped; empty when it did not

  void warn(BuildWarning kind, std::string message);
  std::size_t count(BuildWarning kind) const { return warnings[static_cast<std::size_t>(kind)].size(); }
  std::size_t warning_total() const;
};

struct CatalogueWriteOptions {
  std::string data_version = "1.10";  // the first 4 bytes of AZ09.IND
  std::map<std::string, std::string> more_files;  // written with the catalogue (DISC.CFG)
};

// Writes the catalogue files of books (BookNo = position in the list) and subjects into
// a new folder, built beside dir and renamed into place only when every file is complete.
// Files already in dir that the builder does not make (fonts, texts, ...) are kept.
// Returns false with report.error set when a limit is passed (a bucket over 65,535 bytes,
// more than 65,536 books) or a file cannot be written; dir is then as it was before.
bool build_write_catalogue(const std::filesystem::path& dir, const std::vector<CatalogueBook>& books,
                           const std::vector<CatalogueSubject>& subjects, BuildReport& report,
                           const CatalogueWriteOptions& options = {});
