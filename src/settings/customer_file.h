// The customer's own details, kept between runs in CUSTOMER.DAT in the current
// directory (never on the disc, which is read-only).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Every member space-padded, not terminated. The file holds one line per member in
// this order, each the member's full width.
struct CustomerDetails {
  char company[47];
  char address1[47];
  char address2[47];
  char address3[47];
  char address4[47];
  char postcode[8];
  char contact[47];
  char telephone[20];
  char fax[20];
  char customer_number[8];
};
static_assert(sizeof(CustomerDetails) == 338);

extern CustomerDetails Customer;

inline constexpr const char* CUSTOMER_FILE = "CUSTOMER.DAT";
// The new contents are written here first and then renamed over CUSTOMER.DAT.
inline constexpr const char* CUSTOMER_FILE_NEW = "CUSTOMER.NEW";

// The most CUSTOMER.DAT can hold: ten lines of the longest line read, with line ends.
inline constexpr size_t CUSTOMER_FILE_MAX = 10 * (249 + 2);

// Fills Customer from CUSTOMER.DAT, creating the file (ten lines of spaces) when it does
// not exist; when it cannot be made (a full disk, a read-only folder) the details start
// blank and the first save says why. Members the file has no line for stay spaces.
// Fatal 1081 when the file cannot be opened, and when it is damaged: not a regular
// file, longer than CUSTOMER_FILE_MAX, or holding a zero byte (no member can hold one:
// the texts handed on from the record end at the first).
void custfile_load();

// What a save did. On failure errno's value is kept and the record is untouched, so the
// user can mend the cause and save again.
struct CustfileSaveResult {
  bool saved = true;      // the new contents are in CUSTOMER.DAT, on the disk
  bool replaced = false;  // not saved, yet the new contents are in place: only the
                          // folder's record of the rename may not have reached the disk
  bool had_file = false;  // CUSTOMER.DAT existed before the save
  bool disk_full = false;
  int error = 0;
};

// Replaces CUSTOMER.DAT with Customer: a new file is written in full, flushed to the disk
// and only then renamed over the old one, and the folder is flushed after, so a failed
// write (full disk, read-only directory), a crash or a power cut leaves either the old
// contents or the new whole.
CustfileSaveResult custfile_save();

// The lines that tell the user why a save failed: the error's text (1082 for a full
// disk, else 1081, from the literal table), the cause, what became of the file and what
// to do.
std::vector<std::string> custfile_failure_text(const CustfileSaveResult& result);

// The steps custfile_save takes, in order; a test replaces one to make it fail. Each
// sets errno when it fails.
struct CustfileSteps {
  size_t (*write)(const void* data, size_t size, size_t count, std::FILE* file);
  bool (*flush_to_disk)(std::FILE* file);
  int (*rename)(const char* from, const char* to);
  bool (*flush_folder)(const char* folder);
};
extern CustfileSteps custfile_steps;
extern const CustfileSteps CUSTFILE_DEFAULT_STEPS;
