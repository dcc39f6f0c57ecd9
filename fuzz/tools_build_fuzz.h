// What the disc builder's fuzz targets share: after an importer has read its input, the
// report must account for every record, and the books must make a disc that
// `shelfdex-disc check` finds sound. A finding aborts with what was wrong.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "catalogue_writer.h"
#include "disc_check.h"
#include "reader_fuzz.h"

namespace fuzzing {

[[noreturn]] inline void finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

// Every record read is written or skipped, every skip has its warning, and every book
// has the 10-character ISBN the writer expects.
inline void check_import(const std::vector<CatalogueBook>& books, const BuildReport& report) {
  if (report.records_read != books.size() + report.records_skipped)
    finding("records read " + std::to_string(report.records_read) + " != books " + std::to_string(books.size()) +
            " + skipped " + std::to_string(report.records_skipped));
  if (report.count(BuildWarning::SkippedRecord) != report.records_skipped)
    finding("skipped records without their warning");
  for (const auto& b : books)
    if (b.isbn.size() != 10) finding("a book with ISBN '" + b.isbn + "'");
}

// Makes the disc's files of the books, in memory (a folder written and flushed for every
// input would cost more than the reader itself), and checks them.
inline void write_and_check(const std::vector<CatalogueBook>& books, const std::vector<CatalogueSubject>& subjects,
                            BuildReport& report) {
  std::map<std::string, std::string> files;
  if (!build_catalogue_files(books, subjects, report, {}, files)) {
    // a catalogue past a limit of the disc stops the build, as designed
    if (report.error.find("more than the 65,53") == std::string::npos) finding("the writer stopped: " + report.error);
    return;
  }
  if (report.books_written != books.size()) finding("not every book written");
  DiscCheck check = check_disc_files(files);
  if (!check.faults.empty()) {
    const DiscFault& f = check.faults.front();
    finding("check on the built disc: " + f.file + " " + f.where + ": " + f.what);
  }
  if (check.books != books.size()) finding("check counts another number of books");
}

}  // namespace fuzzing
