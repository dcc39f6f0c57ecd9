// What the file-reader fuzz targets share. A reader takes its file by name, so each
// input is written to a file in a private folder first. A fatal error ends the process
// through the machine's shutdown; here the shutdown throws instead, so a fatal error is
// one more valid outcome of an input. The files a reader leaves open when it stops on a
// fatal error are closed after the input (fopen, fdopen and fclose are wrapped at link time),
// so that the next inputs still find free handles.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "literals/literal_table.h"

extern "C" {
std::FILE* __real_fopen(const char* path, const char* mode);
std::FILE* __real_fdopen(int fd, const char* mode);
int __real_fclose(std::FILE* file);
}

namespace fuzzing {

inline std::set<std::FILE*>& open_files() {
  static std::set<std::FILE*> files;
  return files;
}

// Closes what the last input left open.
inline void close_left_open() {
  for (std::FILE* f : open_files()) __real_fclose(f);
  open_files().clear();
}

// Thrown by the shutdown: the process would have ended with this code.
struct ProcessExit {
  int code;
};

// The folder of this process, removed when it ends; the platform's data directory.
inline const std::string& folder() {
  static const std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/shelfdex-fuzz.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) std::abort();
    return std::string(name.data());
  }();
  // Registered once dir is whole, so it runs before dir is destroyed.
  static const bool removed_at_exit = std::atexit([] {
                                        std::error_code ec;
                                        std::filesystem::remove_all(dir, ec);
                                      }) == 0;
  (void)removed_at_exit;
  return dir;
}

// Inputs past this are not read: a reader's paths are all reached by small files, and
// large ones only slow every execution down.
constexpr size_t INPUT_MAX = 64 * 1024;
// The builder's readers make a catalogue of every input: 16 KB holds dozens of records.
constexpr size_t FEED_INPUT_MAX = 16 * 1024;

inline std::string path_of(const char* name) { return folder() + "/" + name; }

// Writes bytes to the named file of the folder, replacing it.
inline void write_file(const char* name, const uint8_t* data, size_t size) {
  int fd = ::open(path_of(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < size;) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

inline void write_file(const char* name, const std::string& bytes) {
  write_file(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A literal table in memory in which error n reads "fatal n", so that an echoed report
// names its error.
inline void install_numbered_literals() {
  static std::string area;
  static std::vector<LiteralIndexEntry> index;
  static LiteralHeader header{};
  for (int16_t n = 1000; n <= 2100; ++n) {
    std::string text = "fatal " + std::to_string(n);
    index.push_back({n, static_cast<uint16_t>(text.size() + 1), 1, static_cast<uint16_t>(area.size())});
    area += text + '\0';
  }
  header.entry_count = static_cast<uint16_t>(index.size());
  header.text_area_size = static_cast<uint16_t>(area.size());
  Literals = LiteralTable{&header, index.data(), area.data(), 1, nullptr};
}

inline platform::HeadlessMachine& machine() {
  static platform::HeadlessMachine& m = []() -> platform::HeadlessMachine& {
    platform::HeadlessMachine& h = platform::install_headless();
    // SHELFDEX_FUZZ_ECHO=1 shows the program's console (its fatal error reports).
    h.captured_console().echo = std::getenv("SHELFDEX_FUZZ_ECHO") != nullptr;
    platform::set_data_directory(folder());
    install_numbered_literals();
    return h;
  }();
  return m;
}

// Runs the reader; false when it ended the process (a fatal error, or keys ran out).
template <typename Reader>
bool run(Reader reader) {
  platform::HeadlessMachine& m = machine();
  m.captured_console().text.clear();
  m.headless_keyboard().queue.clear();
  m.on_shutdown = [](int code) { throw ProcessExit{code}; };
  bool finished = true;
  try {
    reader();
  } catch (const ProcessExit&) {
    finished = false;
  }
  m.on_shutdown = nullptr;
  close_left_open();
  return finished;
}

// "--write-seeds=DIR" (libFuzzer passes flags beginning with "--" on untouched) writes
// the seeds as files seed-0, seed-1 ... into DIR and ends the process.
inline void write_seeds_if_asked(int argc, char** argv, const std::vector<std::string>& seeds) {
  static const char kFlag[] = "--write-seeds=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) != 0) continue;
    std::string dir = argv[i] + sizeof kFlag - 1;
    for (size_t k = 0; k < seeds.size(); ++k) {
      std::string name = dir + "/seed-" + std::to_string(k);
      int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || ::write(fd, seeds[k].data(), seeds[k].size()) != static_cast<ssize_t>(seeds[k].size())) {
        std::fprintf(stderr, "cannot write %s\n", name.c_str());
        std::exit(1);
      }
      ::close(fd);
    }
    std::fprintf(stderr, "%zu seeds written to %s\n", seeds.size(), dir.c_str());
    std::exit(0);
  }
}

// Little-endian numbers for building seeds.
inline void put_u16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
inline void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace fuzzing

// Every fopen, fdopen and fclose of the program's libraries lands here (-Wl,--wrap). Not
// inline, so that they are emitted although nothing names them: a fuzz target is one
// translation unit, and includes this header once.
extern "C" std::FILE* __wrap_fopen(const char* path, const char* mode) {
  std::FILE* f = __real_fopen(path, mode);
  if (f) fuzzing::open_files().insert(f);
  return f;
}

// The data files are opened as descriptors first (only a regular file is read).
extern "C" std::FILE* __wrap_fdopen(int fd, const char* mode) {
  std::FILE* f = __real_fdopen(fd, mode);
  if (f) fuzzing::open_files().insert(f);
  return f;
}

extern "C" int __wrap_fclose(std::FILE* file) {
  fuzzing::open_files().erase(file);
  return __real_fclose(file);
}
