// Small catalogue discs made by the disc builder inside a test, opened the way start-up
// opens them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "catalogue_writer.h"
#include "platform/machine.h"
#include "support/temp_dir.h"

namespace testdisc {

inline CatalogueBook book(std::string isbn, std::string title, std::vector<std::string> authors, std::string year = "",
                          std::string subject = "", std::string series = "", std::string synopsis = "") {
  CatalogueBook b;
  b.isbn = std::move(isbn);
  b.title = std::move(title);
  b.authors = std::move(authors);
  b.year = std::move(year);
  b.subject = std::move(subject);
  b.series = std::move(series);
  b.synopsis = std::move(synopsis);
  return b;
}

inline std::vector<CatalogueSubject> default_subjects() { return {{"COMP", "Computing"}, {"LAW ", "Law"}}; }

// The five-book catalogue most tests search.
inline std::vector<CatalogueBook> five_books() {
  return {
      book("0000000011", "WINDOWS PROGRAMMING", {"SMITH J", "JONES A"}, "1992", "COMP", "THE COMPUTER SERIES",
           "A book about windows."),
      book("0000000020", "THE WINDOW", {"SMITHSON K"}, "1989", "LAW ", "", ""),
      book("0000000039", "PROGRAMMING IN C", {"JONES A", "VAN DER BERG P"}, "", "COMP", "COMPUTERS TODAY"),
      book("0000000047", "DOS 3.1 GUIDE", {"SMITH J"}, "1995", "COMP", "COMPUTER SERIES", "Every command."),
      book("0000000055", "ROLLS-ROYCE ENGINES", {"O'BRIEN M"}, "1990", "LAW ", "HISTORY OF THE ENGINE"),
  };
}

class Disc {
 public:
  explicit Disc(const std::vector<CatalogueBook>& books,
                const std::vector<CatalogueSubject>& subjects = default_subjects()) {
    BuildReport report;
    written_ = build_write_catalogue(dir_.path(), books, subjects, report);
    EXPECT_TRUE(written_) << report.error;
    platform::set_data_directory(dir_.path().string());
  }
  ~Disc() {
    db_free_index_memory();
    db_close_files();
    platform::set_data_directory("");
  }
  Disc(const Disc&) = delete;
  Disc& operator=(const Disc&) = delete;

  // db_open_files and db_load_index_directory, as start-up runs them.
  void open() {
    db_open_files();
    db_load_index_directory();
  }
  const std::filesystem::path& path() const { return dir_.path(); }
  std::filesystem::path file(const std::string& name) const { return dir_.path() / name; }
  std::string read(const std::string& name) const { return testsupport::read_file(file(name)); }
  void write(const std::string& name, const std::string& bytes) const { dir_.write(name, bytes); }

 private:
  testsupport::TempDir dir_;
  bool written_ = false;
};

}  // namespace testdisc
