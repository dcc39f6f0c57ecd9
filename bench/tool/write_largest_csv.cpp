// Writes the largest disc's catalogue as the builder's own CSV and its subjects CSV, for
// timing `shelfdex-disc build --csv` beside a plain CSV import of the same file.
#include <cstdio>
#include <fstream>
#include <string>

#include "cp437.h"
#include "csv_import.h"
#include "largest_disc.h"

namespace {

// Converts to UTF-8 first, then quotes only when the text holds a comma, quote, CR or LF, doubling
// inner quotes: 5" disk, new becomes "5"" disk, new".
std::string csv_field(const std::string& cp437) {
  std::string text = cp437_to_utf8(cp437);
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BOOKS.csv SUBJECTS.csv\n", argv[0]);
    return 2;
  }
  BenchCatalogue c = largest_catalogue();
  // Binary mode keeps each "\n" a single byte on every platform.
  std::ofstream books(argv[1], std::ios::binary), subjects(argv[2], std::ios::binary);
  for (int i = 0; i < 16; ++i) books << (i ? "," : "") << CATALOGUE_CSV_COLUMNS[i];
  books << "\n";
  for (const CatalogueBook& b : c.books) {
    std::string authors;
    // Authors share one column, so A and B become A;B; the joined text is quoted later as a whole.
    for (const auto& a : b.authors) authors += (authors.empty() ? "" : ";") + a;
    // Header and values are matched by position alone, so this order must follow
    // CATALOGUE_CSV_COLUMNS, and a new column changes the 16 here and in both loops.
    const std::string* fields[16] = {&b.isbn,          &b.title,     &authors, &b.edition, &b.cover,   &b.price_gbp,
                                     &b.price_dem,     &b.price_usd, &b.month, &b.year,    &b.subject, &b.pages,
                                     &b.illustrations, &b.series,    &b.level, &b.synopsis};
    for (int i = 0; i < 16; ++i) books << (i ? "," : "") << csv_field(*fields[i]);
    books << "\n";
  }
  subjects << "code,name\n";
  for (const auto& s : c.subjects) subjects << csv_field(s.code) << "," << csv_field(s.name) << "\n";
  return books && subjects ? 0 : 1;
}
