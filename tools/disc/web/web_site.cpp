/*
 * Builds a static site folder from a disc folder and the built web program. Both inputs are
 * checked before anything in the output is created; then the disc's files are copied and listed,
 * the icons are cut from the logo, and the program's files are copied. One running hash passes
 * through the disc and program steps, and its final value is the site's version. The service
 * worker carries that version, so it is held back and written last. Errors end the build through
 * the report, while a failure to make icons only adds a warning.
 */
#include "web_site.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "launcher/launcher_logo.h"
#include "platform/snapshot.h"
#include "util/hash.h"

namespace website {

namespace fs = std::filesystem;

// The order counts: the files are hashed in this sequence, so reordering them changes the version
// even when no file has changed.
const std::vector<std::string> PROGRAM_FILES = {
    "index.html", "page.css", "page.js", "sw.js", "shelfdex.js", "shelfdex.wasm", "manifest.webmanifest"};

namespace {

constexpr const char* kVersionMark = "@SITE_VERSION@";

// The square the desktop icon takes from a full-screen logo (dist/icon.svg); a smaller
// logo gives its centred square.
constexpr int kIconSquare = 192, kIconX = 334, kIconY = 126;
constexpr int kIconSizes[] = {192, 512};

bool read_file(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing first makes a failed write of buffered bytes show in the state returned below. A file
  // that could not be opened also gives false.
  out.flush();
  return static_cast<bool>(out);
}

// The site's version changes when any of its files does.
void hash_into(uint64_t& h, const std::string& bytes) { h = util_fnv1a(bytes.data(), bytes.size(), h); }

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// On false, warning holds the reason. A failure at the second size leaves the first icon in place.
bool write_icons(const fs::path& disc, const fs::path& out, std::string& warning) {
  platform::IndexedPicture logo = launcher_logo_picture(disc.string());
  if (logo.empty()) {
    warning = "the disc has no logo picture (LOGO.QRV) to make the icons from";
    return false;
  }
  int side = std::min({kIconSquare, logo.width, logo.height});
  // Each axis is decided by itself. A 640x480 logo has room for 334 + 192 and 126 + 192, so the
  // square starts at (334, 126); a 320x200 one has neither and starts at (64, 4).
  int x0 = logo.width >= kIconX + side ? kIconX : (logo.width - side) / 2;
  int y0 = logo.height >= kIconY + side ? kIconY : (logo.height - side) / 2;
  for (int size : kIconSizes) {
    // Nearest-pixel scaling on palette indexes, which cannot be blended like colours. With side
    // 192 and size 512, row 511 reads 511 * 192 / 512 = 191, so the source stays inside the
    // square.
    std::vector<uint8_t> icon(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        icon[static_cast<size_t>(y) * size + x] =
            logo.indexes[static_cast<size_t>(y0 + y * side / size) * logo.width + x0 + x * side / size];
    std::string name = "icon-" + std::to_string(size) + ".png";
    std::string error;
    if (!platform::write_indexed_png((out / name).string(), size, size, icon.data(), logo.colours, &error)) {
      warning = error;
      return false;
    }
  }
  return true;
}

}  // namespace

SiteReport make_web_site(const fs::path& disc, const fs::path& program, const fs::path& out) {
  SiteReport report;
  std::error_code ec;
  if (!fs::is_directory(disc, ec)) {
    report.error = disc.string() + ": not a folder";
    return report;
  }
  for (const std::string& name : PROGRAM_FILES)
    if (!fs::is_regular_file(program / name, ec)) {
      report.error = (program / name).string() + ": missing (build the web edition with `make web`, or give --program)";
      return report;
    }
  fs::create_directories(out / "disc", ec);
  // The error code is tested, not the returned bool, which is also false when the folder already
  // exists.
  if (ec) {
    report.error = (out / "disc").string() + ": " + ec.message();
    return report;
  }

  uint64_t version = UTIL_FNV_OFFSET;
  // The disc, in name order so that the listing and the version are the same each time.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(disc, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> kept;
  std::ostringstream listing;
  listing << "[\n";
  for (const fs::path& file : files) {
    std::string bytes, name = file.filename().string();
    if (!read_file(file, bytes) || !write_file(out / "disc" / name, bytes)) {
      report.error = file.string() + ": could not be copied into the site";
      return report;
    }
    hash_into(version, name);
    hash_into(version, bytes);
    // kept is still empty for the first entry, so the comma goes before every later one and none
    // trails.
    listing << (kept.empty() ? "  " : ",\n  ") << "{\"name\": " << json_string(name) << ", \"size\": " << bytes.size()
            << "}";
    kept.push_back(name);
    ++report.disc_files;
    report.disc_bytes += static_cast<long long>(bytes.size());
  }
  listing << "\n]\n";
  for (const auto& entry : fs::directory_iterator(out / "disc", ec)) {
    std::string name = entry.path().filename().string();
    // files.json is spared because it is not in kept; it is rewritten just below.
    if (name != "files.json" && std::find(kept.begin(), kept.end(), name) == kept.end()) fs::remove(entry.path(), ec);
  }
  if (!write_file(out / "disc" / "files.json", listing.str())) {
    report.error = (out / "disc" / "files.json").string() + ": could not be written";
    return report;
  }

  std::string warning;
  if (!write_icons(disc, out, warning)) report.warnings.push_back(warning);

  std::string worker;
  for (const std::string& name : PROGRAM_FILES) {
    std::string bytes;
    if (!read_file(program / name, bytes)) {
      report.error = (program / name).string() + ": could not be read";
      return report;
    }
    // sw.js is hashed with its marks still in place, so the version does not depend on itself.
    hash_into(version, bytes);
    if (name == "sw.js") {
      worker = bytes;
    } else if (!write_file(out / name, bytes)) {
      report.error = (out / name).string() + ": could not be written";
      return report;
    }
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(version));
  report.version = hex;
  // Replaces every mark. The loop ends because the version is only hex digits and cannot form a
  // new mark.
  for (size_t at; (at = worker.find(kVersionMark)) != std::string::npos;)
    worker.replace(at, std::string(kVersionMark).size(), report.version);
  if (!write_file(out / "sw.js", worker)) report.error = (out / "sw.js").string() + ": could not be written";
  return report;
}

}  // namespace website
