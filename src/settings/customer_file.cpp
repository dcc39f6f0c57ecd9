#include "settings/customer_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/fatal_error.h"
#include "platform/durable_file.h"
#include "util/strings.h"
#include "util/text_lines.h"

CustomerDetails Customer;
const CustfileSteps CUSTFILE_DEFAULT_STEPS = {std::fwrite, platform::flush_to_disk, std::rename,
                                              platform::flush_folder_to_disk};
CustfileSteps custfile_steps = CUSTFILE_DEFAULT_STEPS;

namespace {

constexpr size_t kMaxLine = 249;

struct Member {
  size_t offset;
  int width;
};

constexpr Member kMembers[] = {
    {offsetof(CustomerDetails, company), 47},     {offsetof(CustomerDetails, address1), 47},
    {offsetof(CustomerDetails, address2), 47},    {offsetof(CustomerDetails, address3), 47},
    {offsetof(CustomerDetails, address4), 47},    {offsetof(CustomerDetails, postcode), 8},
    {offsetof(CustomerDetails, contact), 47},     {offsetof(CustomerDetails, telephone), 20},
    {offsetof(CustomerDetails, fax), 20},         {offsetof(CustomerDetails, customer_number), 8},
};

char* member_field(const Member& m) { return reinterpret_cast<char*>(&Customer) + m.offset; }

// Writes every member, each followed by the PC's line end; false on any failed write.
bool write_members(std::FILE* file) {
  for (const Member& m : kMembers) {
    if (custfile_steps.write(member_field(m), 1, static_cast<size_t>(m.width), file) != static_cast<size_t>(m.width))
      return false;
    if (custfile_steps.write("\r\n", 1, 2, file) != 2) return false;
  }
  return true;
}

}  // namespace

void custfile_load() {
  std::memset(&Customer, ' ', sizeof Customer);
  std::error_code ec;
  if (!std::filesystem::exists(CUSTOMER_FILE, ec)) {
    custfile_save();
    return;
  }
  std::FILE* file = std::fopen(CUSTOMER_FILE, "rb");
  if (!file) app_fatal_error(kCustomerFileError);
  char line[kMaxLine + 1];
  for (const Member& m : kMembers) {
    if (!util_read_line(file, line, sizeof line)) break;
    util_line_to_field(line, member_field(m), m.width, ' ');
  }
  bool failed = std::ferror(file) != 0;  // not the end of the file: a failed read
  std::fclose(file);
  if (failed) app_fatal_error(kCustomerFileError);
}

namespace {

// The new file could not be made whole: it goes, the old one stays.
[[noreturn]] void save_failed(int error) {
  std::error_code ec;
  std::filesystem::remove(CUSTOMER_FILE_NEW, ec);
  if (platform::is_disk_full(error))
    app_fatal_error(kCustomerDiskFull, "  Your details saved before are kept as they were.\n");
  app_fatal_error(kCustomerFileError, "  %s could not be written (%s); your details saved before are kept.\n",
                  CUSTOMER_FILE_NEW, std::strerror(error));
}

}  // namespace

void custfile_save() {
  std::FILE* file = std::fopen(CUSTOMER_FILE_NEW, "wb");
  if (!file) save_failed(errno);
  bool written = write_members(file) && custfile_steps.flush_to_disk(file);
  int error = errno;
  if (std::fclose(file) != 0 && written) written = false, error = errno;
  if (!written) save_failed(error);
  if (custfile_steps.rename(CUSTOMER_FILE_NEW, CUSTOMER_FILE) != 0) save_failed(errno);
  // The new contents are in place; only the folder's record of the rename may still be
  // in the system's cache.
  if (!custfile_steps.flush_folder("."))
    app_fatal_error(kCustomerFileError, "  The folder of %s could not be flushed to the disk (%s).\n", CUSTOMER_FILE,
                    std::strerror(errno));
}
