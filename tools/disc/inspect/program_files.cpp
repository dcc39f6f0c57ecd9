/*
 * Checks a disc folder by running the program's own readers over its files and listing whatever
 * would stop them. check_program_files builds one FileChecker, which sets up the headless machine,
 * the data folder and the literal table, then sends the listed files through read. A fatal end
 * inside a reader comes back as an exception from the shutdown hook and turns into a fault.
 * Readers fill global tables such as Subjects, so SUBJECT.DAT must load before the books' codes
 * are compared with it. The optional settings file is parsed last, apart from the others.
 */
#include "program_files.h"

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "base/data_path.h"
#include "catalogue/book_record.h"
#include "file_kind.h"
#include "gfx/driver.h"
#include "gfx/font.h"
#include "literals/literal_table.h"
#include "platform/headless/headless_machine.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "print/print.h"
#include "settings/disc_settings.h"
#include "settings/settings.h"
#include "text/help_text.h"
#include "text/page_ids.h"

namespace fs = std::filesystem;

namespace {

// The most bytes a file of each kind can sensibly hold: past it the file is refused
// unread, since a reader would take it line by line for as long as it goes on.
std::uintmax_t size_bound(const std::string& name) {
  // The bound follows from the help limits: the most body lines plus two more lines for each page,
  // each line at full length with two bytes over.
  if (name == "TEXT.TXT") return std::uintmax_t{HELP_MAX_BODY_LINES + 2 * HELP_MAX_PAGES} * (HELP_MAX_LINE + 2);
  if (name == "PARAMS.DAT" || name == DISC_SETTINGS_FILE) return 64u << 10;
  // The length test comes first because name.size() - 4 would wrap round for a shorter name.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".QRV") == 0) return 1u << 20;
  if (name == "LITERALS.LIT" || name == "SUBJECT.DAT") return 2u << 20;
  // At the largest size a row takes 32 bytes, so fixed-width glyphs need 256 * 32 * 255 =
  // 2,088,960 bytes, well inside this bound.
  return 8u << 20;  // a font: 256 glyphs of at most 255 by 255 pixels
}

// Why the program cannot read path as a file of at most bound bytes, or "".
std::string unreadable(const fs::path& path, std::uintmax_t bound) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  // fs::status follows symbolic links, so a link that points nowhere counts as missing here.
  if (!fs::exists(st)) return "missing; the program opens it";
  if (std::string why = inspect_not_a_file(st); !why.empty()) return why;
  std::uintmax_t size = fs::file_size(path, ec);
  if (size > bound)
    return std::to_string(size) + " bytes, more than a file of its kind can hold (" + std::to_string(bound) +
           "); not read";
  if (!std::ifstream(path, std::ios::binary)) return "unreadable; the program cannot open it";
  return "";
}

// What the shutdown throws when a reader ends the program.
struct ProgramStopped {};

// Holds the program's global state for the length of one check: the constructor redirects the
// machine, the data folder and Literals, and the destructor resets them. Two of these alive at
// once would overwrite each other's state.
class FileChecker {
 public:
  explicit FileChecker(const fs::path& dir) : dir_(dir), machine_(platform::install_headless()) {
    machine_.captured_console().echo = false;
    // Throwing is what brings control back to the tool: the exception unwinds out of the reader to
    // the catch in read, and the check goes on with the next file.
    machine_.on_shutdown = [](int) { throw ProgramStopped{}; };
    platform::set_data_directory(dir.string());
    // The reports name their error by the disc's own texts, or by number without them.
    if (lit_open(app_data_path("LITERALS.LIT"), &Literals, LiteralLoading::IN_MEMORY) != LIT_OK) numbered_literals();
  }
  ~FileChecker() {
    machine_.on_shutdown = nullptr;
    // A header other than numbered_header_ means that lit_open filled the table, so it has to be
    // closed. The numbered table lives in this object's members and must not go to lit_close.
    if (Literals.file || Literals.header != &numbered_header_) lit_close(&Literals);
    // Emptied before the members are destroyed, or the global would be left pointing into them.
    Literals = LiteralTable{};
    platform::set_data_directory("");
  }

  // Runs a reader of the named file; a fatal end becomes a fault with the program's report.
  template <typename Reader>
  bool read(const char* name, Reader reader) {
    // Testing the file first gives a missing or oversized one a plain fault, and its reader is not
    // called at all.
    if (std::string why = unreadable(dir_ / name, size_bound(name)); !why.empty()) {
      fault(name, why);
      return false;
    }
    // Cleared so that the report quoted below belongs to this file and not to an earlier one.
    machine_.captured_console().text.clear();
    try {
      reader(app_data_path(name));
      // True means that the reader came back, not that the file is sound: the reader may have
      // added faults itself.
      return true;
    } catch (const ProgramStopped&) {
      fault(name, "the program stops on it: " + one_line(machine_.captured_console().text));
      return false;
    }
  }

  void fault(const char* name, const std::string& what) { faults_.push_back({name, "", what}); }
  std::vector<DiscFault>& faults() { return faults_; }

 private:
  // Trims each line, drops blank ones and joins the rest, so "Error 12\r\n\r\n  Stop" becomes
  // "Error 12 / Stop".
  static std::string one_line(const std::string& report) {
    std::string out;
    std::istringstream lines(report);
    for (std::string l; std::getline(lines, l);) {
      std::size_t a = l.find_first_not_of(" \r"), b = l.find_last_not_of(" \r");
      if (a == std::string::npos) continue;
      out += (out.empty() ? "" : " / ") + l.substr(a, b - a + 1);
    }
    return out;
  }

  // Fills Literals with the text "error N" for every number from 1000 to 2100. Each text takes 11
  // bytes with its terminator, so the 1101 entries come to 12,111 bytes, which the 16-bit offsets
  // can reach.
  void numbered_literals() {
    for (int16_t n = 1000; n <= 2100; ++n) {
      std::string text = "error " + std::to_string(n);
      // The entry goes in before its text, so the present size of numbered_ is the text's offset:
      // 0 for 1000, 11 for 1001.
      numbered_index_.push_back(
          {n, static_cast<uint16_t>(text.size() + 1), 1, static_cast<uint16_t>(numbered_.size())});
      numbered_ += text + '\0';
    }
    numbered_header_.entry_count = static_cast<uint16_t>(numbered_index_.size());
    numbered_header_.text_area_size = static_cast<uint16_t>(numbered_.size());
    // The pointers are taken only now that both containers have stopped growing, since growth can
    // move their storage.
    Literals = LiteralTable{&numbered_header_, numbered_index_.data(), numbered_.data(), 1, nullptr};
  }

  fs::path dir_;
  platform::HeadlessMachine& machine_;
  std::vector<DiscFault> faults_;
  // Literals may point into these three, so they must stay unchanged until the destructor has
  // emptied it.
  LiteralHeader numbered_header_{};
  std::vector<LiteralIndexEntry> numbered_index_;
  std::string numbered_;
};

const char* literal_status_text(int16_t status) {
  switch (status) {
    case LIT_MISSING: return "missing";
    case LIT_CANNOT_OPEN: return "cannot be opened";
    case LIT_SHORT_HEADER: return "its header is cut short";
    case LIT_SHORT_BODY: return "its index or text area is shorter than its header says";
    case LIT_NO_MEMORY: return "no memory for it";
    default: return "unreadable";
  }
}

// Why a font file is shorter than its own header says (the program refuses it), or "".
std::string font_size_fault(const fs::path& path) {
  // Reading the whole file is affordable because read has already refused one above its size
  // bound.
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < sizeof(FontFile)) return "shorter than a font's two-byte head";
  FontFile head;
  std::memcpy(&head, bytes.data(), sizeof head);
  if (head.fixed_width) {
    // Rows are padded to whole bytes: a width of 9 takes (9 + 7) / 8 = 2 bytes, so a 9 by 16 font
    // needs 256 * 2 * 16 = 8192 bytes after FONT_FIXED_DATA.
    std::size_t want = FONT_FIXED_DATA + 256u * ((head.fixed_width + 7u) / 8u) * head.height;
    if (bytes.size() < want)
      return std::to_string(bytes.size()) + " bytes, but 256 glyphs of its size take " + std::to_string(want);
    return "";
  }
  if (bytes.size() < sizeof(FontFileTable)) return "cut short inside its glyph table";
  FontFileTable table;
  std::memcpy(&table, bytes.data(), sizeof table);
  // Only missing bytes are a fault; a file longer than its header says passes.
  if (table.total_length > bytes.size())
    return std::to_string(bytes.size()) + " bytes, but its header says " + std::to_string(table.total_length);
  return "";
}

// A contact and fax too long for one F.A.O. line are printed on two: the program copes,
// but the printout is not laid out as the form is, which the publisher may not mean.
void warn_of_fao_lines(const DiscSettings& settings, std::vector<DiscFault>& warnings) {
  auto described = [&](const char* key, const char* value) {
    // Gives "CONTACT (12 characters)" for a value the disc sets, and "CONTACT (12, its default)"
    // otherwise.
    std::string length = std::to_string(std::strlen(value));
    return std::string(key) + " (" + length + (settings_disc_value(key, settings) ? " characters)" : ", its default)");
  };
  const char *contact = settings_fao_contact(settings), *fax = settings_fao_fax(settings);
  if (print_fao_fits_one_line(std::strlen(contact), std::strlen(fax))) return;
  warnings.push_back({DISC_SETTINGS_FILE, "",
                      described("CONTACT", contact) + " and " + described("FAX", fax) +
                          " together are longer than the " + std::to_string(PRINT_FAO_ROOM) +
                          " characters the questionnaire printout's F.A.O. line has room for within " +
                          std::to_string(PRINT_LINE_WIDTH) + " columns; the fax is printed on a line of its own"});
}

void check_settings(const fs::path& dir, std::vector<DiscFault>& faults, std::vector<DiscFault>* warnings) {
  std::error_code ec;
  // symlink_status does not follow links, so a link that points nowhere is not mistaken for an
  // absent optional file and gets its fault from unreadable.
  if (!fs::exists(fs::symlink_status(dir / DISC_SETTINGS_FILE, ec))) return;  // optional: every setting at its default
  if (std::string why = unreadable(dir / DISC_SETTINGS_FILE, size_bound(DISC_SETTINGS_FILE)); !why.empty()) {
    faults.push_back({DISC_SETTINGS_FILE, "", why + "; the program stops at start-up"});
    return;
  }
  std::ifstream in(dir / DISC_SETTINGS_FILE, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  DiscSettings settings;
  DiscSettingsFault found[20];
  int n = settings_parse_disc_settings(text.data(), text.size(), &settings, found, 20);
  // n can exceed the 20 faults the array holds, so the loop stops at either limit and the rest are
  // only counted: 23 faults give 20 entries and "3 more faults".
  for (int i = 0; i < n && i < 20; ++i)
    faults.push_back({DISC_SETTINGS_FILE, "line " + std::to_string(found[i].line), found[i].what});
  if (n > 20) faults.push_back({DISC_SETTINGS_FILE, "", std::to_string(n - 20) + " more faults"});
  if (warnings) warn_of_fao_lines(settings, *warnings);
}

// A book whose subject code SUBJECT.DAT does not list shows "????" for its subject: a cut
// or older subject list is a fault of the disc. BOOK.DAT's own faults are the catalogue's.
void check_book_subjects(const fs::path& dir, std::vector<DiscFault>& faults) {
  const fs::path book = dir / "BOOK.DAT";
  if (!unreadable(book, 65536u * BOOK_RECORD_SIZE).empty()) return;
  std::set<std::string> listed;
  // The codes lie end to end, SUBJECT_CODE_LENGTH bytes apiece, so each is cut out by position and
  // length. Subjects must have been loaded before this.
  for (uint16_t i = 0; i < Subjects.count; ++i)
    listed.emplace(Subjects.codes + std::size_t{i} * SUBJECT_CODE_LENGTH, SUBJECT_CODE_LENGTH);
  std::ifstream in(book, std::ios::binary);
  std::map<std::string, std::pair<std::size_t, std::size_t>> unlisted;  // code: first record, books
  char record[BOOK_RECORD_SIZE];
  // Records are numbered from 0. An incomplete record at the end fails the read and is not looked
  // at.
  for (std::size_t n = 0; in.read(record, sizeof record); ++n) {
    std::string code(record + offsetof(BookRecord, subject), SUBJECT_CODE_LENGTH);
    if (listed.count(code)) continue;
    // try_emplace leaves an existing entry alone, so the first record stays put while the count
    // grows: a code in records 3, 8 and 9 ends as 3 and 3.
    auto [it, added] = unlisted.try_emplace(code, n, 0);
    ++it->second.second;
  }
  for (const auto& [code, seen] : unlisted)
    faults.push_back({"BOOK.DAT", "record " + std::to_string(seen.first),
                      std::to_string(seen.second) + (seen.second == 1 ? " book has" : " books have") +
                          " the subject code '" + platform::cp437_to_utf8(code) +
                          "', which SUBJECT.DAT does not list; the program shows their subject as \"????\""});
}

}  // namespace

std::vector<DiscFault> check_program_files(const fs::path& dir, bool skip_subjects, std::vector<DiscFault>* warnings) {
  FileChecker c(dir);
  int16_t status = 0;
  // The font and image readers below are graphics calls, so the mode is set before any of them
  // runs.
  gfx_set_mode(platform::kGraphicsMode, 0, &status);
  for (const char* name : PROGRAM_FILES) {
    std::string n = name;
    if (n == "SUBJECT.DAT" && skip_subjects) continue;
    if (n == "LITERALS.LIT") {
      c.read(name, [&](const char* path) {
        // A local table is used so that Literals, which supplies the texts of the reports, stays
        // in place.
        LiteralTable table{};
        int16_t s = lit_open(path, &table, LiteralLoading::IN_MEMORY);
        if (s != LIT_OK)
          c.fault(name, std::string(literal_status_text(s)) + "; the program stops with \"Can't read literals file\"");
        lit_close(&table);
      });
    } else if (n == "TEXT.TXT") {
      // The pages are looked up only after a successful load; otherwise every page would be
      // reported on top of the real fault.
      if (!c.read(name, [](const char*) { help_load_text("TEXT.TXT"); })) continue;
      for (const char* id : SCREEN_PAGE_IDS) {
        const char* title = nullptr;
        help_page_title(id, &title);
        if (!title) c.fault(name, std::string("has no page ") + id + ", which a screen shows");
      }
    } else if (n == "SUBJECT.DAT") {
      if (!c.read(name, [](const char*) { settings_load_subjects(); })) continue;
      // With an empty list every book's code would count as unlisted, so the books are compared
      // only when there is a subject.
      if (Subjects.count == 0)
        c.fault(name, "lists no subject; the search screen's subject list needs at least one");
      else
        check_book_subjects(dir, c.faults());
    } else if (n == "PARAMS.DAT") {
      c.read(name, [](const char*) { settings_load_params(); });
    } else if (n.size() > 4 && n.compare(n.size() - 4, 4, ".QRV") == 0) {
      c.read(name, [&](const char* path) {
        int16_t s = 0;
        gfx_load_image(0, path, &s);
        if (s != 0) c.fault(name, "not an image the program can show (status " + std::to_string(s) + ")");
      });
    } else {
      c.read(name, [&](const char* path) {
        int16_t s = 0;
        FontHandle font = gfx_font_load(path, FontMemory::ORDINARY, &s);
        // Worked out whether or not the loader accepts the font: it explains a refusal, and is a
        // fault by itself when the loader lets a short file through.
        std::string why = font_size_fault(path);
        if (!font || s != 0)
          c.fault(name, "not a font the program can load (status " + std::to_string(s) + (why.empty() ? "" : ": ") +
                            why + "); it stops with error 1500");
        else if (!why.empty())
          c.fault(name, why);
        if (font) gfx_font_free(font, &s);
      });
    }
  }
  check_settings(dir, c.faults(), warnings);
  // faults() returns a reference into c, which is about to be destroyed; the move hands the list
  // over without copying it.
  return std::move(c.faults());
}
