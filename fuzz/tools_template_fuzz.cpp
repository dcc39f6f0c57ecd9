// The template copy of shelfdex-disc build over any bytes: the input is a template
// folder of files, each as a name byte (one of the disc's files, or another), a 2-byte
// length and its bytes. The copy must take exactly the files that are not the catalogue,
// each as it is; the template check (the program's own readers) must end with faults or
// none, never with the process.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "disc_template.h"
#include "program_files.h"
#include "tools_build_fuzz.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* NAMES[] = {"LITERALS.LIT", "HELVB.28P", "HELVB.22P",    "DIALOG.16P", "DIALOG.13P", "TIMES.73P",
                                 "8X14.14N",     "TEXT.TXT",  "SUBJECT.DAT",  "PARAMS.DAT", "LOGO.QRV",   "TOPLEFT.QRV",
                                 "SETTINGS.DAT", "BOOK.DAT",  "CUSTOMER.DAT", "FONTS.TXT"};
constexpr size_t NAME_COUNT = sizeof NAMES / sizeof NAMES[0];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::string seed;
  auto file = [&](uint8_t name, const std::string& bytes) {
    seed += static_cast<char>(name);
    seed += static_cast<char>(bytes.size() & 0xFF);
    seed += static_cast<char>(bytes.size() >> 8);
    seed += bytes;
  };
  file(7, "0100\nLogo\n$$$$\n1000\nMenu\n$$$$\n");
  file(9, "1\n");
  file(12, "YEAR_BASE=1930\n");
  file(13, "not taken");
  fuzzing::write_seeds_if_asked(*argc, *argv, {seed});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzzing::FEED_INPUT_MAX) return 0;
  const fs::path dir = fuzzing::path_of("template");
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::map<std::string, std::string> written;
  for (size_t at = 0; at + 3 <= size;) {
    std::string name = NAMES[data[at] % NAME_COUNT];
    size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    std::string bytes(reinterpret_cast<const char*>(data) + at + 3, length);
    fuzzing::write_file(("template/" + name).c_str(), bytes);
    written[name] = bytes;
    at += 3 + length;
  }
  std::map<std::string, std::string> taken;
  std::string error;
  if (!read_template_files(dir, taken, error)) fuzzing::finding("the copy failed: " + error);
  for (const auto& [name, bytes] : written) {
    bool expected = !is_catalogue_file(name) && name != "CUSTOMER.DAT";
    if (expected != (taken.count(name) == 1)) fuzzing::finding("the copy took or left " + name + " wrongly");
    if (expected && taken[name] != bytes) fuzzing::finding("the copy changed " + name);
  }
  if (taken.size() > written.size()) fuzzing::finding("the copy took a file that is not there");
  check_program_files(dir, true);
  fuzzing::close_left_open();
  return 0;
}
