// The disc builder's goodbooks CSV reader: the input is the file, read as
// `shelfdex-disc build --goodbooks` reads it, and its books written into a disc that
// check must find sound.
#include <cstdint>
#include <string>
#include <vector>

#include "build_summary.h"
#include "csv_import.h"
#include "tools_build_fuzz.h"

namespace {

const char* const HEADER =
    "book_id,goodreads_book_id,best_book_id,work_id,books_count,isbn,isbn13,authors,original_publication_year,"
    "original_title,title,language_code,average_rating\n";

// The first seed's ISBNs have nine or eight digits, while check_import wants ten characters in
// every book kept. The others add an empty ISBN beside an isbn13 in exponent form, a short row, a
// year of "nan" and a header of just four columns.
std::vector<std::string> seeds() {
  return {
      std::string(HEADER) +
          "1,2767052,2767052,2792775,272,439023483,9.78043902348e+12,Suzanne Collins,2008.0,The Hunger Games,"
          "\"The Hunger Games (The Hunger Games, #1)\",eng,4.34\n"
          "29,18135,18135,3349450,1937,743477111,9.78074347712e+12,\"William Shakespeare, Robert   Jackson\",1595.0,"
          "Romeo,Romeo and Juliet,eng,3.73\n"
          "35,865,865,4835472,458,61122416,,\"Ursula K. Le Guin, Martin Luther King Jr., Jr.\",-720.0,,"
          "Caf\xC3\xA9 (Notes) (, #2),,3.82\n",
      std::string("\xEF\xBB\xBF") + HEADER +
          "2,3,3,3,1,,9.7804e+12,Nobody,1994.0,,No ISBN,eng,1\r\n"
          "3,4,4,4,1,0306406152,,\"Jean-Paul van der Berg, Grand Pr\xC3\xA9, II\",,,Title (Series #3),eng,1\r\n"
          "4,short row\r\n\r\n",
      "isbn,authors,original_publication_year,title\n020161622X,A B,nan,T\n",
  };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzzing::FEED_INPUT_MAX) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  // The answer is not used: the check only has to survive any bytes, and the import below runs
  // whether or not the text looks like this format.
  is_goodbooks_csv(text);
  BuildReport report;
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  // The importer fills both books and subjects, so no second text is split off the input. A
  // refusal is a valid outcome provided that the report carries an error.
  if (!import_goodbooks_csv(text, "books.csv", books, subjects, report)) {
    if (report.error.empty()) fuzzing::finding("the import failed without saying why");
    return 0;
  }
  fuzzing::check_import(books, report);
  // Every book must carry the one fixed subject code, whatever its row says.
  for (const auto& b : books)
    if (b.subject != GOODBOOKS_SUBJECT_CODE) fuzzing::finding("a goodbooks book with subject " + b.subject);
  fuzzing::write_and_check(books, subjects, report);
  // Reached also when the writer stopped at a limit of the disc, so the summary has to cope with a
  // report whose error is set.
  build_summary(report, 5);
  return 0;
}
