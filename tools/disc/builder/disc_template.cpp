/*
 * Finds a template disc and loads its files into memory by name. default_template takes the first
 * candidate place that holds a literal table, and read_template_files then reads a folder's top
 * level, leaving out what the build makes itself. The map it fills is keyed by bare file name. On
 * a false return the map may already hold some files, so the caller should not use it.
 */
#include "disc_template.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t TEMPLATE_FILE_MAX = 16u << 20;
constexpr const char* CATALOGUE_FILES[] = {"BOOK.DAT",   "SYNOPSIS.DAT", "AZ09.IND", "SURNAME.IND", "TITLE.IND",
                                           "SERIES.IND", "SUBJECT.IND",  "ISBN.IND", "SUBJECT.DAT"};

}  // namespace

bool is_catalogue_file(const std::string& name) {
  for (const char* c : CATALOGUE_FILES)
    if (name == c) return true;
  return false;
}

std::vector<fs::path> default_template_places() {
  std::vector<fs::path> places;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Goes up from the program's own folder: /usr/bin/tool looks in /usr/share/shelfdex/disc. This
  // place comes first, ahead of those set at compile time.
  if (!ec) places.push_back(exe.parent_path().parent_path() / "share" / "shelfdex" / "disc");
#ifdef SHELFDEX_DEMO_DISC
  places.push_back(SHELFDEX_DEMO_DISC);
#endif
#ifdef SHELFDEX_INSTALLED_DISC
  places.push_back(SHELFDEX_INSTALLED_DISC);
#endif
  return places;
}

fs::path default_template() {
  // An error while testing a place counts as not found, and the search goes on to the next.
  std::error_code ec;
  for (const auto& p : default_template_places())
    if (fs::is_regular_file(p / "LITERALS.LIT", ec)) return p;
  return {};
}

bool read_template_files(const fs::path& dir, std::map<std::string, std::string>& files, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = "the template " + dir.string() + " is not a folder";
    return false;
  }
  // Link targets are resolved before they are compared, so the folder must be resolved too, or a
  // template reached through a link would seem to lie elsewhere.
  const fs::path inside = fs::canonical(dir, ec);
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.' || is_catalogue_file(name) || name == "CUSTOMER.DAT") continue;
    std::error_code link_ec;
    if (entry.is_symlink(link_ec)) {
      // A link is taken only to a file of the template itself: a link out of it would
      // put a file of this machine on the disc.
      fs::path target = fs::weakly_canonical(entry.path(), link_ec);
      auto rel = target.lexically_relative(inside);
      // For a template /t/disc, a target /t/disc/A gives "A" and is inside, while /t/x gives
      // "../x" and is outside. A target that cannot be resolved counts as outside.
      bool outside = link_ec || rel.empty() || *rel.begin() == "..";
      if (outside || !fs::is_regular_file(target, link_ec)) {
        error = "the template's " + name + " is a link to " + target.string() +
                (outside ? ", outside the template" : ", which is not a file") +
                "; put the file itself into the template";
        return false;
      }
    } else if (!entry.is_regular_file(ec)) {
      if (entry.is_directory(ec)) continue;  // subfolders are not part of a disc
      error = "the template's " + name + " is not a file (a device, a pipe or a socket)";
      return false;
    }
    // Checked before reading, so an oversized file is not loaded into memory.
    if (entry.file_size(ec) > TEMPLATE_FILE_MAX) {
      error = "the template's " + name + " is larger than 16 MB; no disc file is";
      return false;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
      error = "cannot read the template's " + name;
      return false;
    }
    files[name] = std::move(bytes);
  }
  if (ec) {
    error = "cannot read the template " + dir.string() + ": " + ec.message();
    return false;
  }
  return true;
}
