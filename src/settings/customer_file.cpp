/*
 * Keeps the one Customer record in step with a text file, one line per member. The table of
 * offsets and widths drives both directions, so reading and writing agree on the order. A load
 * stops the program on a file it cannot use, while a save hands back a result that can be turned
 * into lines for the user. Customer holds zero bytes until custfile_load has blanked it, so the
 * load must come before any other save: a zero byte written out would make the next load refuse
 * the file.
 */
#include "settings/customer_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/data_file.h"
#include "base/fatal_error.h"
#include "literals/literal_table.h"
#include "platform/durable_file.h"
#include "util/strings.h"
#include "util/text_lines.h"

CustomerDetails Customer;
const CustfileSteps CUSTFILE_DEFAULT_STEPS = {std::fwrite, platform::flush_to_disk, std::rename,
                                              platform::flush_folder_to_disk};
CustfileSteps custfile_steps = CUSTFILE_DEFAULT_STEPS;

namespace {

// The 249 that CUSTOMER_FILE_MAX counts for each line; the two change together.
constexpr size_t kMaxLine = 249;

struct Member {
  size_t offset;
  int width;
};

// Each width must be the size of its array, or a line would run into the next member. They add up
// to 338, so a saved file is 338 + 10 x 2 = 358 bytes.
constexpr Member kMembers[] = {
    {offsetof(CustomerDetails, company), 47},  {offsetof(CustomerDetails, address1), 47},
    {offsetof(CustomerDetails, address2), 47}, {offsetof(CustomerDetails, address3), 47},
    {offsetof(CustomerDetails, address4), 47}, {offsetof(CustomerDetails, postcode), 8},
    {offsetof(CustomerDetails, contact), 47},  {offsetof(CustomerDetails, telephone), 20},
    {offsetof(CustomerDetails, fax), 20},      {offsetof(CustomerDetails, customer_number), 8},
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
    (void)custfile_save();  // a failure is told at the first save the user asks for
    return;
  }
  std::FILE* file = app_open_data_file(CUSTOMER_FILE, kCustomerFileError, CUSTOMER_FILE_MAX);
  char whole[CUSTOMER_FILE_MAX];
  // First pass, over the whole file: a zero byte is found before any line reaches Customer. The
  // seek then goes back to the start for the second pass, line by line.
  size_t length = std::fread(whole, 1, sizeof whole, file);
  bool failed = std::ferror(file) != 0 || std::fseek(file, 0, SEEK_SET) != 0;
  if (!failed) {
    if (const void* zero = std::memchr(whole, 0, length)) {
      std::fclose(file);
      app_damaged_file(kCustomerFileError, CUSTOMER_FILE, "a zero byte at offset %zu",
                       static_cast<size_t>(static_cast<const char*>(zero) - whole));
    }
    char line[kMaxLine + 1];
    for (const Member& m : kMembers) {
      if (!util_read_line(file, line, sizeof line)) break;
      util_line_to_field(line, member_field(m), m.width, ' ');
    }
    failed = std::ferror(file) != 0;  // not the end of the file: a failed read
  }
  std::fclose(file);
  if (failed) app_fatal_error(kCustomerFileError);
}

namespace {

// The new file could not be made whole: it goes, the old one stays.
CustfileSaveResult save_failed(CustfileSaveResult result, int error) {
  // The cause comes in by value, since the file calls here may change errno.
  std::error_code ec;
  // A folder standing in its way is not the program's to remove.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(CUSTOMER_FILE_NEW, ec)))
    std::filesystem::remove(CUSTOMER_FILE_NEW, ec);
  result.saved = false;
  result.error = error;
  result.disk_full = platform::is_disk_full(error);
  return result;
}

}  // namespace

CustfileSaveResult custfile_save() {
  CustfileSaveResult result;
  std::error_code ec;
  // Asked before the rename, after which the file would exist in either case.
  result.had_file = std::filesystem::exists(CUSTOMER_FILE, ec);
  std::FILE* file = std::fopen(CUSTOMER_FILE_NEW, "wb");
  if (!file) return save_failed(result, errno);
  bool written = write_members(file) && custfile_steps.flush_to_disk(file);
  // Kept now because fclose may change errno; a failed close becomes the cause only when all
  // before it went well, so the first failure is the one told.
  int error = errno;
  if (std::fclose(file) != 0 && written) written = false, error = errno;
  if (!written) return save_failed(result, error);
  if (custfile_steps.rename(CUSTOMER_FILE_NEW, CUSTOMER_FILE) != 0) return save_failed(result, errno);
  // The new contents are in place; only the folder's record of the rename may still be
  // in the system's cache.
  if (!custfile_steps.flush_folder(".")) {
    // No save_failed here: the new file already bears the final name, and there is nothing to
    // remove.
    result.saved = false;
    result.replaced = true;
    result.error = errno;
  }
  return result;
}

std::vector<std::string> custfile_failure_text(const CustfileSaveResult& result) {
  std::vector<std::string> lines{lit_get(result.disk_full ? kCustomerDiskFull : kCustomerFileError, 1, &Literals)};
  const std::string cause = std::strerror(result.error);
  if (result.replaced) {
    lines.push_back("Your details are in the file, but its folder could not be flushed to the disk (" + cause + ").");
  } else {
    // A full disk gives three lines in all, other failed writes four, with this one for the cause.
    if (!result.disk_full) lines.push_back(std::string(CUSTOMER_FILE_NEW) + " could not be written (" + cause + ").");
    lines.push_back(result.had_file ? "Your details saved before are kept as they were."
                                    : "No details had been saved before.");
  }
  lines.push_back(result.disk_full ? "Your details stay on the screen: free some space and press F5 again."
                                   : "Your details stay on the screen: press F5 to save them again.");
  return lines;
}
