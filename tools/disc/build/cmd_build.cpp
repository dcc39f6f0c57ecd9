// shelfdex-disc build: reads a catalogue (CSV, goodbooks CSV or ONIX feeds) and writes
// the catalogue files of a disc, then accounts for every record read.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_summary.h"
#include "catalogue_writer.h"
#include "command_line.h"
#include "commands.h"
#include "csv_import.h"
#include "cp437.h"
#include "onix_import.h"
#include "settings/disc_settings.h"

namespace {

const char* const USAGE =
    "usage: shelfdex-disc build --out DIR SOURCE [--report FILE] [--all-messages]\n"
    "  SOURCE is one of:\n"
    "    --csv BOOKS.csv --subjects SUBJECTS.csv   the builder's own catalogue CSV\n"
    "                                              (a goodbooks CSV is recognised by its header)\n"
    "    --goodbooks BOOKS.csv                     the goodbooks-10k CSV\n"
    "    --onix FEED.xml [FEED.xml ...]            ONIX for Books 2.1 or 3.0 feeds, read in turn\n"
    "                                              (--subjects SUBJECTS.csv adds or renames subjects)\n"
    "  --format csv|goodbooks   how to read the --csv file, instead of by its header\n"
    "  --contact NAME           the contact the questionnaire printout is addressed to\n"
    "  --fax NUMBER             that contact's fax number (both go into DISC.CFG)\n"
    "  --report FILE            write every warning to FILE\n"
    "  --all-messages           print every warning, not the first five of each kind\n"
    "Writes BOOK.DAT, SYNOPSIS.DAT, SURNAME.IND, TITLE.IND, SERIES.IND, SUBJECT.IND, ISBN.IND,\n"
    "AZ09.IND and SUBJECT.DAT (and DISC.CFG with --contact or --fax) into DIR; other files in DIR are kept. Nothing in DIR changes\n"
    "unless the whole build succeeds.\n";

// What the command line gave. An empty text or list means the option was not given, which parse
// and disc_build both rely on.
struct Options {
  std::string out, csv, subjects, goodbooks, format, report_file, contact, fax;
  std::vector<std::string> onix;
  bool all_messages = false;
};

int usage_error(const std::string& message) { return disc_usage_error("build", message, USAGE); }

// A disc setting as the program reads it: CP437, within its field, on one line.
std::string disc_setting_text(const std::string& utf8) { return cp437_from_unicode(utf8_decode(utf8)); }

// Measures the setting after conversion, because the width counts CP437 bytes: an e with an acute
// accent is two bytes in UTF-8 but one here. A value that is empty or only spaces is refused too.
bool disc_setting_fits(const std::string& utf8, std::size_t width) {
  std::string text = disc_setting_text(utf8);
  return !text.empty() && text.size() <= width && text.find_first_not_of(' ') != std::string::npos;
}

// DISC.CFG with the settings given; the program takes its own values for the others.
std::string disc_settings_file(const Options& o) {
  std::string text = "# Disc settings, written by shelfdex-disc build.\r\n";
  if (!o.contact.empty()) text += "CONTACT=" + disc_setting_text(o.contact) + "\r\n";
  if (!o.fax.empty()) text += "FAX=" + disc_setting_text(o.fax) + "\r\n";
  return text;
}

// An empty file counts as read: copying nothing sets the fail bit of s, not of in, so bytes
// becomes "" and the result is true. When the file does not open, bytes keeps its old content.
bool read_whole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return !in.bad();
}

// Returns 0 when parsed, else the exit code (0 for --help is returned as -1).
int parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not see it again as an option.
    // An argument that begins with '-' is refused, so "--out --csv" reports a missing folder
    // instead of using "--csv" as one.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc || argv[i + 1][0] == '-') return false;
      into = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      std::fputs(USAGE, stdout);
      return -1;
    } else if (a == "--out") {
      if (!value(o.out)) return usage_error("--out needs a folder");
    } else if (a == "--csv") {
      if (!value(o.csv)) return usage_error("--csv needs a file");
    } else if (a == "--subjects") {
      if (!value(o.subjects)) return usage_error("--subjects needs a file");
    } else if (a == "--goodbooks") {
      if (!value(o.goodbooks)) return usage_error("--goodbooks needs a file");
    } else if (a == "--format") {
      if (!value(o.format) || (o.format != "csv" && o.format != "goodbooks"))
        return usage_error("--format is csv or goodbooks");
    } else if (a == "--report") {
      if (!value(o.report_file)) return usage_error("--report needs a file");
    } else if (a == "--contact") {
      if (!value(o.contact) || !disc_setting_fits(o.contact, DISC_CONTACT_WIDTH))
        return usage_error("--contact needs a name of at most " + std::to_string(DISC_CONTACT_WIDTH) + " characters");
    } else if (a == "--fax") {
      if (!value(o.fax) || !disc_setting_fits(o.fax, DISC_FAX_WIDTH))
        return usage_error("--fax needs a number of at most " + std::to_string(DISC_FAX_WIDTH) + " characters");
    } else if (a == "--all-messages") {
      o.all_messages = true;
    } else if (a == "--onix") {
      // The first feed is required; the ones after it are taken up to the next argument that
      // begins with '-'. A second --onix adds to the same list.
      std::string f;
      if (!value(f)) return usage_error("--onix needs at least one feed");
      o.onix.push_back(f);
      while (i + 1 < argc && argv[i + 1][0] != '-') o.onix.push_back(argv[++i]);
    } else {
      return usage_error("unknown argument '" + a + "'");
    }
  }
  if (o.out.empty()) return usage_error("--out DIR is required");
  // Each kind of source adds one, however many feeds --onix was given, so two feeds pass but --csv
  // with --onix does not.
  int sources = !o.csv.empty() + !o.goodbooks.empty() + !o.onix.empty();
  if (sources != 1) return usage_error("give exactly one of --csv, --goodbooks and --onix");
  return 0;
}

// Subjects of a --subjects file override the names the feed gave, and add codes.
void merge_subjects(std::vector<CatalogueSubject>& into, const std::vector<CatalogueSubject>& extra) {
  // Each entry is compared with the whole list, including the codes added just before it. If extra
  // holds a code twice, it is therefore added once and keeps the later name.
  for (const auto& s : extra) {
    bool found = false;
    for (auto& t : into)
      if (t.code == s.code) t.name = s.name, found = true;
    if (!found) into.push_back(s);
  }
}

}  // namespace

// Reads the sources into books and subjects, hands both to the writer, then prints the summary.
// Once ok turns false the later steps are skipped, but the summary and the report file still come
// out. Returns 0 on success or --help, 1 when a file cannot be read or the build stops, and the
// code of usage_error for a bad command line.
int disc_build(int argc, char** argv) {
  Options o;
  if (int rc = parse(argc, argv, o)) return rc < 0 ? 0 : rc;

  BuildReport report;
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  bool ok = true;
  // Tells the reason on stderr itself; the callers then return 1 at once, before the writer has
  // run and without a summary.
  auto load = [&](const std::string& path, std::string& bytes) {
    if (read_whole(path, bytes)) return true;
    std::fprintf(stderr, "shelfdex-disc build: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  };

  std::string bytes;
  if (!o.csv.empty() || !o.goodbooks.empty()) {
    std::string path = o.csv.empty() ? o.goodbooks : o.csv;
    if (!load(path, bytes)) return 1;
    // --goodbooks and --format settle the layout; the header is looked at only when --format is
    // absent. With --format csv a file with a goodbooks header is still read as the builder's own
    // CSV.
    bool goodbooks = !o.goodbooks.empty() || o.format == "goodbooks" || (o.format.empty() && is_goodbooks_csv(bytes));
    if (goodbooks) {
      ok = import_goodbooks_csv(bytes, path, books, subjects, report);
    } else {
      // Asked only here and not in parse, because whether subjects are needed can depend on the
      // header of the file just read.
      if (o.subjects.empty()) return usage_error("--csv needs --subjects SUBJECTS.csv");
      ok = import_catalogue_csv(bytes, path, books, report);
    }
  } else {
    // All feeds add to the same books, subjects and report, so the order on the command line is
    // the order of the books. The first feed that fails ends the loop.
    for (std::size_t i = 0; ok && i < o.onix.size(); ++i) {
      if (!load(o.onix[i], bytes)) return 1;
      if (o.onix.size() > 1) std::fprintf(stderr, "reading %s (%zu of %zu)\n", o.onix[i].c_str(), i + 1, o.onix.size());
      ok = import_onix(bytes, o.onix[i], books, subjects, report);
    }
  }
  // Must come after the imports, so that names from the file win over those of the feeds. After a
  // builder's CSV the list is still empty and the file supplies all of it.
  if (ok && !o.subjects.empty()) {
    std::string text;
    if (!load(o.subjects, text)) return 1;
    std::vector<CatalogueSubject> listed;
    ok = import_subjects_csv(text, o.subjects, listed, report);
    merge_subjects(subjects, listed);
  }
  if (ok) {
    std::fprintf(stderr, "read %zu records; writing %zu books to %s\n", report.records_read, books.size(),
                 o.out.c_str());
    CatalogueWriteOptions write_options;
    // With neither option given, DISC.CFG is not among the files handed to the writer.
    if (!o.contact.empty() || !o.fax.empty()) write_options.more_files[DISC_SETTINGS_FILE] = disc_settings_file(o);
    ok = build_write_catalogue(o.out, books, subjects, report, write_options);
  }

  // Printed for a stopped build as well. The largest size_t works as no limit, since the count of
  // messages shown cannot reach it.
  std::fputs(build_summary(report, o.all_messages ? std::numeric_limits<std::size_t>::max() : 5).c_str(), stdout);
  // A report that cannot be written is mentioned on stderr but leaves the exit code alone, which
  // tells only how the build went.
  if (!o.report_file.empty()) {
    std::ofstream rep(o.report_file, std::ios::binary);
    rep << build_all_messages(report);
    if (!rep) std::fprintf(stderr, "shelfdex-disc build: cannot write the report %s\n", o.report_file.c_str());
  }
  if (!ok) {
    std::fprintf(stderr, "shelfdex-disc build: stopped: %s\n%s was not changed.\n", report.error.c_str(),
                 o.out.c_str());
    return 1;
  }
  std::printf("%zu books written to %s\n", report.books_written, o.out.c_str());
  return 0;
}
