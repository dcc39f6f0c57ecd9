// The disc builder's catalogue CSV and subjects CSV. An input is the catalogue text,
// optionally followed by a form feed and the subjects text. Both are read as
// `shelfdex-disc build --csv --subjects` reads them and written into a disc that check
// must find sound. The CSV parser's rows, written out again with every field quoted,
// must read back as the same rows without a fault.
#include <cstdint>
#include <string>
#include <vector>

#include "build_summary.h"
#include "csv_import.h"
#include "csv_reader.h"
#include "tools_build_fuzz.h"

namespace {

// Writes the rows as CSV with every field in quotes and inner quotes doubled, so a"b becomes
// "a""b" and a comma or line break inside a field stays data. A row of one empty field comes out
// as a pair of quotes, not as a blank line.
std::string quoted(const std::vector<CsvRow>& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      if (i) out += ',';
      out += '"';
      for (char c : row.fields[i]) out += c == '"' ? std::string("\"\"") : std::string(1, c);
      out += '"';
    }
    out += '\n';
  }
  return out;
}

// The first parse may report problems, since the text is any bytes, and they are ignored. The
// second parse reads text that quoted() made, so there a problem is a finding.
void check_round_trip(const std::string& text) {
  std::vector<CsvProblem> problems;
  std::vector<CsvRow> rows = csv_parse(text, problems);
  // Each row is compared with the one before, so the loop starts at 1 and does nothing for no rows
  // or a single row. Two rows with the same line number fail as well.
  for (std::size_t r = 1; r < rows.size(); ++r)
    if (rows[r].line <= rows[r - 1].line) fuzzing::finding("row lines do not rise");
  std::vector<CsvProblem> again_problems;
  std::vector<CsvRow> again = csv_parse(quoted(rows), again_problems);
  if (!again_problems.empty()) fuzzing::finding("a fault in quoted rows: " + again_problems.front().message);
  // This must come before the loop below, which indexes again by the size of rows.
  if (again.size() != rows.size()) fuzzing::finding("quoted rows read back as another number of rows");
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (again[r].fields != rows[r].fields) fuzzing::finding("row " + std::to_string(r) + " reads back otherwise");
}

const char* const HEADER =
    "isbn,title,authors,edition,cover,price_gbp,price_dem,price_usd,month,year,subject,pages,illustrations,series,"
    "level,synopsis\n";

// The subjects text starts with the form feed, so appending it to a catalogue makes an input of
// both parts. The third seed has no form feed, which takes the path without subjects, and it ends
// inside an open quote.
std::vector<std::string> seeds() {
  std::string subjects = "\fcode,name\nCOMP,Computing\n\"    \",Blank code\nFICT,\"Fiction, \"\"novels\"\"\"\n";
  return {
      std::string(HEADER) +
          "0-306-40615-2,The Message Loop,VAN DER BERG J.;MORTON K.,2,PBK,12.95,,19.99,3,1994,COMP,684,"
          "40 figures,Velkenbrook Library,Professional,\"A book, \"\"quoted\"\", and\nbroken.\"\n" +
          subjects,
      std::string("\xEF\xBB\xBF") + HEADER +
          "9780306406157,Caf\xC3\xA9 \xE2\x80\x9Cnotes\xE2\x80\x9D,SMITH J.R.,,HBK,0,45.00,,13,94,FICT,99999,,,,\r\n"
          "979-10-90636-07-1,Skipped,A B.,,,,,,,,FICT,,,,,\r\n\r\n123,short row\n" +
          subjects,
      std::string(HEADER) + "020161622X,Title,\"O\"BRIEN P.\",x,,1e3,,,,1900,NONE,,,,,\"open\n",
  };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzzing::FEED_INPUT_MAX) return 0;
  std::string input(reinterpret_cast<const char*>(data), size);
  // The first form feed splits the input: "ab\fcd" gives catalogue "ab" and subjects "cd". Without
  // one, find returns npos and substr takes the whole input.
  std::size_t feed = input.find('\f');
  std::string catalogue = input.substr(0, feed);
  check_round_trip(catalogue);

  BuildReport report;
  std::vector<CatalogueBook> books;
  if (!import_catalogue_csv(catalogue, "books.csv", books, report)) {
    if (report.error.empty()) fuzzing::finding("the import failed without saying why");
    return 0;
  }
  // Done before the subjects import, which is handed the same report.
  fuzzing::check_import(books, report);
  std::vector<CatalogueSubject> subjects;
  if (feed != std::string::npos) {
    std::string listed = input.substr(feed + 1);
    check_round_trip(listed);
    if (!import_subjects_csv(listed, "subjects.csv", subjects, report)) {
      if (report.error.empty()) fuzzing::finding("the subjects import failed without saying why");
      return 0;
    }
    for (const auto& s : subjects)
      if (s.code.size() != 4) fuzzing::finding("a subject code of " + std::to_string(s.code.size()) + " bytes");
  }
  fuzzing::write_and_check(books, subjects, report);
  // The result is dropped; the call makes the summary run over whatever the report holds,
  // including the error of a build that stopped at a limit of the disc.
  build_summary(report, 5);
  return 0;
}
