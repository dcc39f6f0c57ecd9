#include "settings/customer_file.h"

#include <cstring>
#include <filesystem>

#include "util/text_lines.h"
#include "base/fatal_error.h"
#include "util/strings.h"

CustomerDetails Customer;
CustfileWriteFn custfile_write = std::fwrite;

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
    if (custfile_write(member_field(m), 1, static_cast<size_t>(m.width), file) != static_cast<size_t>(m.width))
      return false;
    if (custfile_write("\r\n", 1, 2, file) != 2) return false;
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

void custfile_save() {
  std::FILE* file = std::fopen(CUSTOMER_FILE_NEW, "wb");
  if (!file) app_fatal_error(kCustomerFileError);
  bool written = write_members(file);
  if (std::fflush(file) != 0) written = false;
  if (std::fclose(file) != 0) written = false;
  std::error_code ec;
  if (written) std::filesystem::rename(CUSTOMER_FILE_NEW, CUSTOMER_FILE, ec);
  if (!written || ec) {
    std::filesystem::remove(CUSTOMER_FILE_NEW, ec);
    app_fatal_error(kCustomerFileError);
  }
}
