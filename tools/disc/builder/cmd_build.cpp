// shelfdex-disc build: reads a catalogue (CSV, goodbooks CSV or ONIX feeds), keeps what
// the filters pass, and writes a disc the program runs on: the catalogue files made from
// the feed, every other file from a template disc. Then accounts for every record read.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "book_filter.h"
#include "build_summary.h"
#include "catalogue_writer.h"
#include "command_line.h"
#include "commands.h"
#include "cp437.h"
#include "csv_import.h"
#include "disc_check.h"
#include "disc_template.h"
#include "feed_kind.h"
#include "onix_import.h"
#include "program_files.h"
#include "settings/disc_settings.h"

namespace {

namespace fs = std::filesystem;

// Printed by --help and handed to disc_usage_error for every wrong command line. The limits in it
// are coded again in parse and disc_build (the year range, the five messages of each kind), so a
// change in one place needs the other.
const char* const USAGE =
    "usage: shelfdex-disc build --out DIR SOURCE [--template DIR | --catalogue-only] [--year-base YYYY]\n"
    "                           [FILTERS] [--contact NAME] [--fax NUMBER] [--report FILE] [--all-messages]\n"
    "  SOURCE is one of:\n"
    "    --csv BOOKS.csv --subjects SUBJECTS.csv   the builder's own catalogue CSV\n"
    "                                              (a goodbooks CSV is recognised by its header)\n"
    "    --goodbooks BOOKS.csv                     the goodbooks-10k CSV\n"
    "    --onix FEED.xml [FEED.xml ...]            ONIX for Books 2.1 or 3.0 feeds, read in turn\n"
    "                                              (--subjects SUBJECTS.csv adds or renames subjects)\n"
    "  --template DIR       take the disc's other files (literals, page texts, fonts, pictures,\n"
    "                       PARAMS.DAT, SETTINGS.DAT, licences) from this disc, over DIR's own;\n"
    "                       by default from the demo disc, where DIR lacks them\n"
    "  --catalogue-only     write the catalogue files only (the disc does not run without the rest)\n"
    "  --year-base YYYY     stored years are YYYY+1 .. YYYY+99; by default 1900, or the base whose\n"
    "                       99 years end at the feed's latest year when that is past 1999\n"
    "  FILTERS, for a feed larger than a disc (each may be repeated; a book must pass every kind):\n"
    "    --publisher NAME   books whose publisher's name holds NAME (ONIX; letter case ignored)\n"
    "    --imprint NAME     books whose imprint's name holds NAME (ONIX)\n"
    "    --subject CODE     books of this subject code\n"
    "    --since YYYY       books published in YYYY or later (books without a year are left out)\n"
    "    --until YYYY       books published in YYYY or earlier\n"
    "  --format csv|goodbooks   how to read the --csv file, instead of by its header\n"
    "  --contact NAME           the contact the questionnaire printout is addressed to\n"
    "  --fax NUMBER             that contact's fax number (both go into SETTINGS.DAT, as does\n"
    "                           the year base; its other lines are kept)\n"
    "  ONIX choices:\n"
    "    --default-currency CODE    the currency of prices that name none (when the header names none)\n"
    "    --dollar-prices AUD|CAD|NZD  fill the disc's dollar prices from this currency instead of USD,\n"
    "                               as the feed gives them (nothing is converted)\n"
    "    --synopsis-types 01,03,07  the text types a synopsis is taken from, in order\n"
    "  --report FILE            write every warning to FILE\n"
    "  --all-messages           print every warning, not the first five of each kind\n"
    "Nothing in DIR changes unless the whole build succeeds and writes at least one book.\n"
    "Exit code 0 built, 1 the build stopped or a file could not be read, 2 a usage error.\n";

// What parse collects and the rest of the build reads. An empty text or list means the option was
// not given, and the checks at the end of parse and the branches of disc_build depend on that.
struct Options {
  std::string out, csv, subjects, goodbooks, format, report_file, template_dir, contact, fax;
  std::vector<std::string> onix;
  bool all_messages = false, catalogue_only = false;
  // Below zero means not given; disc_build then has choose_year_base pick one from the books.
  long year_base = -1;
  OnixOptions onix_options;
  // A since or until of 0 means no limit, which is why parse accepts years from 1 only.
  BookFilter filter;
};

// parse returns this result directly, so it has to be nonzero: a 0 would let the build go on with
// a bad command line.
int usage_error(const std::string& message) { return disc_usage_error("build", message, USAGE); }

// A disc setting as the program reads it: CP437, within its field, on one line.
std::string disc_setting_text(const std::string& utf8) { return cp437_from_unicode(utf8_decode(utf8)); }

// The width is measured on the converted text, not on the UTF-8 given. An accented letter that
// CP437 has takes two bytes in UTF-8 but counts as one here, while a euro sign becomes EUR and
// counts as three. Texts that are empty or only spaces are refused.
bool disc_setting_fits(const std::string& utf8, std::size_t width) {
  std::string text = disc_setting_text(utf8);
  return !text.empty() && text.size() <= width && text.find_first_not_of(' ') != std::string::npos;
}

// The settings given, for SETTINGS.DAT; the disc keeps (or the program takes) its own
// values for the others.
std::vector<std::pair<std::string, std::string>> disc_settings(const Options& o) {
  // Only what was given goes in the list, already converted. The year base is not part of it:
  // disc_build passes that on separately in write.year_base.
  std::vector<std::pair<std::string, std::string>> settings;
  if (!o.contact.empty()) settings.emplace_back("CONTACT", disc_setting_text(o.contact));
  if (!o.fax.empty()) settings.emplace_back("FAX", disc_setting_text(o.fax));
  return settings;
}

// Reads a file into bytes, which the caller passes in empty: when no size is known, the content is
// appended to what is there.
bool read_whole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // In one read where the size is known, not grown a character at a time.
  std::error_code ec;
  // Something that is not a regular file, such as a pipe, counts as size 0 and is read wholly by
  // the append below.
  auto size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
  if (!ec && size > 0) {
    bytes.resize(size);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // The file may have become shorter since its size was taken; cutting to the count really read
    // keeps zero bytes from padding the end.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return false;
    in.clear();
  }
  // Takes what lies beyond the size read above: the whole content of a pipe, or bytes added to the
  // file in the meantime.
  bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// "01,03,07" as its codes; false when one is not two digits.
bool synopsis_types(const std::string& list, std::vector<std::string>& types) {
  // Emptied first, so a repeated --synopsis-types replaces the earlier list instead of adding to
  // it.
  types.clear();
  std::size_t start = 0;
  // The comparison includes the end of the text so that a trailing comma is refused. For "01," the
  // second turn starts at 3, which is the size, finds an empty code and fails; for "01" the start
  // moves on to 3, past the size of 2, and the loop ends.
  while (start <= list.size()) {
    std::size_t end = std::min(list.find(',', start), list.size());
    std::string code = list.substr(start, end - start);
    if (code.size() != 2 || !std::isdigit(static_cast<unsigned char>(code[0])) ||
        !std::isdigit(static_cast<unsigned char>(code[1])))
      return false;
    types.push_back(code);
    start = end + 1;
  }
  return !types.empty();
}

// Returns 0 when parsed, else the exit code (0 for --help is returned as -1).
int parse(int argc, char** argv, Options& o) {
  // Takes the arguments in turn, and the lambda value moves i past those it uses up. Checks of a
  // single option are made here; checks of options against each other wait until after the loop,
  // so the order on the command line does not matter.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      // An argument that starts with a dash is taken for the next option, so no value can start
      // with one. An empty argument does pass, and the options that cannot use it test for that
      // themselves.
      if (i + 1 >= argc || argv[i + 1][0] == '-') return false;
      into = argv[++i];
      return true;
    };
    auto year = [&](long& into, long low, long high) {
      std::string v;
      // The length test asks for exactly four characters, so 99 is refused for --since although it
      // lies within 1 to 9999.
      return value(v) && v.size() == 4 && disc_parse_long(v, low, high, into);
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::fputs(USAGE, stdout);
      // 0 already means "parsed, go on", so help needs a value of its own; disc_build turns it
      // into exit code 0.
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
    } else if (a == "--template") {
      if (!value(o.template_dir)) return usage_error("--template needs a disc folder");
    } else if (a == "--catalogue-only") {
      o.catalogue_only = true;
    } else if (a == "--year-base") {
      if (!year(o.year_base, YEAR_BASE_MIN, YEAR_BASE_MAX))
        return usage_error("--year-base is a year of four digits from 1000 to 9900");
    } else if (a == "--publisher" || a == "--imprint") {
      // The names enter the filter in CP437 rather than in the UTF-8 of the command line.
      if (!value(v) || v.empty()) return usage_error(a + " needs a name");
      (a == "--publisher" ? o.filter.publishers : o.filter.imprints).push_back(cp437_from_utf8(v));
    } else if (a == "--subject") {
      if (!value(v) || v.empty() || v.size() > 4) return usage_error("--subject needs a subject code of 4 characters");
      // Subject codes are four characters with spaces as part of them, so a shorter code is
      // padded: "FIC" becomes "FIC " and can equal the code of a book.
      v.resize(4, ' ');
      o.filter.subjects.push_back(v);
    } else if (a == "--since" || a == "--until") {
      if (!year(a == "--since" ? o.filter.since : o.filter.until, 1, 9999))
        return usage_error(a + " needs a year of four digits");
    } else if (a == "--default-currency") {
      // Only the form is checked here, not whether such a currency exists.
      if (!value(v) || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return usage_error("--default-currency needs a currency code of three capital letters (GBP, USD, EUR, ...)");
      o.onix_options.default_currency = v;
    } else if (a == "--dollar-prices") {
      if (!value(v) || (v != "USD" && v != "AUD" && v != "CAD" && v != "NZD"))
        return usage_error("--dollar-prices is USD, AUD, CAD or NZD");
      o.onix_options.dollar_currency = v;
    } else if (a == "--synopsis-types") {
      if (!value(v) || !synopsis_types(v, o.onix_options.synopsis_types))
        return usage_error("--synopsis-types needs text type codes of two digits, separated by commas (01,03,07)");
    } else if (a == "--onix") {
      std::string f;
      if (!value(f)) return usage_error("--onix needs at least one feed");
      // One --onix takes every argument up to the next one with a dash, and a second --onix adds
      // to the same list. The feeds are read in the order they were given.
      o.onix.push_back(f);
      while (i + 1 < argc && argv[i + 1][0] != '-') o.onix.push_back(argv[++i]);
    } else {
      return usage_error("unknown argument '" + a + "'");
    }
  }
  if (o.out.empty()) return usage_error("--out DIR is required");
  // Each test gives 0 or 1, so the sum is the number of kinds of source; several feeds after
  // --onix still count as one.
  int sources = !o.csv.empty() + !o.goodbooks.empty() + !o.onix.empty();
  if (sources != 1) return usage_error("give exactly one of --csv, --goodbooks and --onix");
  if (o.catalogue_only && !o.template_dir.empty())
    return usage_error("--template and --catalogue-only exclude each other");
  // Without this check such a filter could pass no book of a catalogue CSV, as
  // import_catalogue_csv leaves publisher and imprint empty.
  if (o.onix.empty() && (!o.filter.publishers.empty() || !o.filter.imprints.empty()))
    return usage_error("--publisher and --imprint need ONIX feeds: a CSV catalogue names no publisher");
  const OnixOptions& x = o.onix_options;
  if (o.onix.empty() && (!x.default_currency.empty() || !x.dollar_currency.empty() || !x.synopsis_types.empty()))
    return usage_error("--default-currency, --dollar-prices and --synopsis-types are for ONIX feeds");
  if (o.filter.since && o.filter.until && o.filter.since > o.filter.until)
    return usage_error("--since is after --until: no book could pass");
  return 0;
}

// Subjects of a --subjects file override the names the feed gave, and add codes.
void merge_subjects(std::vector<CatalogueSubject>& into, const std::vector<CatalogueSubject>& extra) {
  // A code seen before only gets the new name and keeps its place; a new one goes to the end. When
  // the file lists a code twice, the later name wins, since the first has been added to the list
  // by then.
  for (const auto& s : extra) {
    bool found = false;
    for (auto& t : into)
      if (t.code == s.code) t.name = s.name, found = true;
    if (!found) into.push_back(s);
  }
}

// The template's files, checked as the program would read them; false with the reason.
bool load_template(const Options& o, CatalogueWriteOptions& write, std::string& error) {
  // With --catalogue-only the template files stay empty and no template is looked for.
  if (o.catalogue_only) return true;
  fs::path dir = o.template_dir.empty() ? default_template() : fs::path(o.template_dir);
  if (dir.empty()) {
    error = "no template disc to take the literals, page texts, fonts and pictures from: looked in";
    for (const auto& p : default_template_places()) {
      error += ' ';
      error += p.string();
    }
    error += "; give --template DIR (a disc that runs), or --catalogue-only";
    return false;
  }
  // The files are read into memory here, before anything is written, and travel to
  // build_write_catalogue inside the write options.
  if (!read_template_files(dir, write.template_files, error)) return false;
  std::vector<DiscFault> faults = check_program_files(dir, true);
  if (!faults.empty()) {
    // Names the first fault and counts the others: with three faults the message ends in "(and 2
    // more)".
    error = "the template " + dir.string() + " is not a disc the program runs on: " + faults[0].file + ": " +
            faults[0].what + (faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more)" : "");
    return false;
  }
  // A template the user named goes over the files DIR already has; the default one only fills in
  // those that are missing.
  write.template_replaces = !o.template_dir.empty();
  std::fprintf(stderr, "template: %s\n", dir.string().c_str());
  return true;
}

// True means stop, with the reason in error, and that covers a file that cannot be read as well as
// one of the wrong kind. Only the start of the file is looked at, so a large feed costs little to
// check.
bool wrong_kind(const std::string& path, FeedKind kind, std::string& error) {
  std::string head;
  if (!read_head(path, 65536, head)) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return true;
  }
  error = feed_kind_problem(path, head, kind);
  return !error.empty();
}

}  // namespace

// Runs the build in order: template, feed, extra subjects, then the write. Until the write,
// everything is held in memory. Failures that go through stop return at once without a summary;
// those that only set ok to false run on to the end, so that the summary still accounts for the
// records read up to then.
int disc_build(int argc, char** argv) {
  Options o;
  if (int rc = parse(argc, argv, o)) return rc < 0 ? 0 : rc;

  BuildReport report;
  report.filtered = o.filter.any();
  // A large feed makes very many messages: the summary keeps its examples, the report
  // file takes each as it comes.
  if (!o.all_messages) report.kept_per_kind = 5;
  std::ofstream report_file;
  if (!o.report_file.empty()) {
    report_file.open(o.report_file, std::ios::binary);
    if (!report_file) return disc_failure("build", "cannot write the report " + o.report_file);
    // The callback holds report_file by reference and writes each message as it is raised, so the
    // stream has to stay open until the importers and the writer are done.
    report.on_warning = [&](BuildWarning kind, const std::string& message) {
      report_file << build_warning_name(kind) << ": " << message << "\n";
    };
  }
  // The sink the importers add books to. It gets the filter and the report, so books are sorted
  // out as they arrive and not after the whole feed has been stored.
  FilteredBooks kept(o.filter, report);
  std::vector<CatalogueSubject> subjects;
  CatalogueWriteOptions write;
  bool ok = true;
  auto stop = [&](const std::string& why) {
    std::fprintf(stderr, "shelfdex-disc build: %s\n", why.c_str());
    return 1;
  };

  std::string error;
  // Done before the feed is touched, so a missing or faulty template is reported before the time
  // goes into reading a large feed.
  if (!load_template(o, write, error)) return stop(error + "; " + o.out + " was not changed");
  if (!o.csv.empty() || !o.goodbooks.empty()) {
    std::string path = o.csv.empty() ? o.goodbooks : o.csv;
    if (wrong_kind(path, FeedKind::Csv, error)) return stop(error);
    std::string bytes;
    if (!read_whole(path, bytes)) return stop("cannot read " + path + ": " + std::strerror(errno));
    // The texts, and for each row its name (the path and the line, for messages) and the
    // lengths: room enough that the books are never moved to a larger buffer.
    auto rows = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    // For 100,000 bytes with 1,000 line ends and a path of 9 characters, this reserves 100,000 +
    // 1,001 * (9 + 48) = 157,057 bytes.
    kept.books.reserve(bytes.size() + rows * (path.size() + 48));
    // --format decides when it is given; the header is consulted only without it. After
    // --goodbooks neither matters.
    bool goodbooks = !o.goodbooks.empty() || o.format == "goodbooks" || (o.format.empty() && is_goodbooks_csv(bytes));
    if (goodbooks) {
      ok = import_goodbooks_csv(bytes, path, kept, subjects, report);
    } else {
      // Cannot be checked in parse: a --csv file may turn out to be a goodbooks CSV, which does
      // without --subjects, and that is known only once its header has been read.
      if (o.subjects.empty()) return usage_error("--csv needs --subjects SUBJECTS.csv");
      ok = import_catalogue_csv(bytes, path, kept, report);
    }
  } else {
    // Every feed is checked before the first is imported, so a wrong last file does not show up
    // only after the others have been read.
    for (const auto& feed : o.onix)
      if (wrong_kind(feed, FeedKind::Xml, error)) return stop(error);
    // The feeds share one sink and one subject list. The first that fails ends the loop, and the
    // books taken so far are not written.
    for (std::size_t i = 0; ok && i < o.onix.size(); ++i) {
      FileFeedBytes bytes(o.onix[i]);
      if (!bytes.open()) return stop("cannot read " + o.onix[i] + ": " + std::strerror(errno));
      if (o.onix.size() > 1) std::fprintf(stderr, "reading %s (%zu of %zu)\n", o.onix[i].c_str(), i + 1, o.onix.size());
      ok = import_onix_feed(bytes, o.onix[i], kept, subjects, report, o.onix_options);
    }
    if (!o.onix_options.default_currency.empty())
      report.advise("prices that name no currency are read as " + o.onix_options.default_currency +
                    " (--default-currency)");
    if (!o.onix_options.dollar_currency.empty())
      report.advise("the disc's dollar prices are the feed's " + o.onix_options.dollar_currency +
                    " prices (--dollar-prices), not converted");
  }
  // Comes after the feed, because merge_subjects lets the later list override the names found
  // there.
  if (ok && !o.subjects.empty()) {
    std::string text;
    if (!read_whole(o.subjects, text)) return stop("cannot read " + o.subjects + ": " + std::strerror(errno));
    std::vector<CatalogueSubject> listed;
    ok = import_subjects_csv(text, o.subjects, listed, report);
    merge_subjects(subjects, listed);
  }
  if (ok && kept.books.empty()) {
    // The cases are tried in order: no records at all, then at least one filtered out, and only
    // then all of them skipped. With 10 records read, 1 filtered and 9 skipped, the message is the
    // one about the filters.
    report.error = report.records_read == 0  ? "the feed holds no record"
                   : report.records_filtered ? "no book passes the filters"
                                             : "no record could be written as a book (see the skipped records)";
    ok = false;
  }
  if (ok) {
    // The cast loses nothing, since parse keeps a given base within YEAR_BASE_MIN and
    // YEAR_BASE_MAX. Choosing one needs the books, so it has to wait until the import is over.
    write.year_base =
        o.year_base >= 0 ? static_cast<uint16_t>(o.year_base) : choose_year_base(kept.books, build_this_year(), report);
    write.settings = disc_settings(o);
    std::fprintf(stderr, "read %zu records; writing %zu book%s to %s\n", report.records_read, kept.books.size(),
                 kept.books.size() == 1 ? "" : "s", o.out.c_str());
    ok = build_write_catalogue(o.out, kept.books, subjects, report, write);
  }

  std::fputs(build_summary(report, o.all_messages ? std::numeric_limits<std::size_t>::max() : 5).c_str(), stdout);
  // A report that cannot be completed is only mentioned: the disc is already settled by now, and
  // the exit code follows ok alone.
  if (report_file.is_open() && !report_file.flush())
    std::fprintf(stderr, "shelfdex-disc build: cannot write the report %s\n", o.report_file.c_str());
  if (!ok) {
    std::fprintf(stderr, "shelfdex-disc build: stopped: %s\n%s was not changed.\n", report.error.c_str(),
                 o.out.c_str());
    return 1;
  }
  std::printf("%s book%s written to %s\n", with_commas(report.books_written).c_str(),
              report.books_written == 1 ? "" : "s", o.out.c_str());
  return 0;
}
