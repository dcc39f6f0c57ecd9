// The customer file reader over any bytes as CUSTOMER.DAT (in the current directory,
// so the folder is made current around it). What was loaded is saved and loaded again,
// which must give back the same record.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "reader_fuzz.h"
#include "settings/customer_file.h"

namespace {

std::vector<std::string> seeds() {
  std::string written;
  for (int width : {47, 47, 47, 47, 47, 8, 47, 20, 20, 8})
    written += std::string(static_cast<size_t>(width), 'x') + "\r\n";
  return {
      written,
      "Velkenbrook Books\nThe Old Mill\n\n\n\nAB1 2CD\nA. Reader\n01234 567890\n\nC1234\n",
      std::string(60, 'C') + "\r\nshort\r\n",
  };
}

// Runs fn with the fuzzing folder as the current directory.
template <typename Fn>
bool in_folder(Fn fn) {
  int here = ::open(".", O_RDONLY | O_DIRECTORY);
  if (here < 0 || ::chdir(fuzzing::folder().c_str()) != 0) std::abort();
  bool finished = fuzzing::run(fn);
  if (::fchdir(here) != 0) std::abort();
  ::close(here);
  return finished;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  fuzzing::machine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::write_file(CUSTOMER_FILE, data, size);
  if (!in_folder(custfile_load)) return 0;
  const CustomerDetails loaded = Customer;
  if (!in_folder(custfile_save) || !in_folder(custfile_load)) std::abort();
  if (std::memcmp(&loaded, &Customer, sizeof Customer) != 0) std::abort();
  return 0;
}
