#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {
// Never destroyed at exit: the process may be ended from inside a host library (the
// X library exits when its server goes away), and tearing the window down then would
// talk to a dead server for ever. Ending the process releases what the machine holds.
std::unique_ptr<Machine>& slot() {
  static auto* m = new std::unique_ptr<Machine>;
  return *m;
}
}  // namespace

Display::Display() {
  // The adapter's power-on state: the 64 EGA colours in the first colour-table
  // registers (each primary bit 2/3 of full level, each secondary bit 1/3) and the
  // EGA default palette.
  for (int i = 0; i < 64; ++i) {
    auto level = [i](int primary, int secondary) {
      return static_cast<uint8_t>(((i >> primary) & 1) * 42 + ((i >> secondary) & 1) * 21);
    };
    colour_table_[i] = {level(2, 5), level(1, 4), level(0, 3)};
  }
  static constexpr uint8_t kEgaDefault[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int i = 0; i < 16; ++i) palette_[i] = kEgaDefault[i];
}

void Display::set_palette_register(int index, uint8_t colour_register) { palette_[index & 15] = colour_register & 63; }

void Display::set_colour(int colour_register, uint8_t red, uint8_t green, uint8_t blue) {
  colour_table_[colour_register & 255] = {static_cast<uint8_t>(red & 63), static_cast<uint8_t>(green & 63),
                                          static_cast<uint8_t>(blue & 63)};
}

std::array<uint8_t, 3> Display::shown_rgb(int index) const {
  const auto& c = colour_table_[palette_[index & 15]];
  return {static_cast<uint8_t>(c[0] * 255 / 63), static_cast<uint8_t>(c[1] * 255 / 63),
          static_cast<uint8_t>(c[2] * 255 / 63)};
}

Date local_today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

Machine& machine() {
  if (!slot()) {
    std::fputs("shelfdex: no machine installed\n", stderr);
    std::abort();
  }
  return *slot();
}

void install(std::unique_ptr<Machine> m) { slot() = std::move(m); }

bool installed() { return slot() != nullptr; }

namespace {
std::string& data_dir() {
  static std::string d;
  return d;
}
}  // namespace

void set_data_directory(std::string dir) { data_dir() = std::move(dir); }
const std::string& data_directory() { return data_dir(); }

void exit_process(int exit_code) {
  if (slot()) slot()->shutdown(exit_code);
  std::fflush(stdout);
  std::exit(exit_code);
}

}  // namespace platform
