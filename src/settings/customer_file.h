// The customer's own details, kept between runs in CUSTOMER.DAT in the current
// directory (never on the disc, which is read-only).
#pragma once

#include <cstddef>
#include <cstdio>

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

// Fills Customer from CUSTOMER.DAT, creating the file (ten lines of spaces) when it does
// not exist. Members the file has no line for stay spaces. Fatal 1081 when the file
// cannot be opened.
void custfile_load();

// Replaces CUSTOMER.DAT with Customer: a new file is written in full, flushed to the disk
// and only then renamed over the old one, and the folder is flushed after, so a failed
// write (full disk, read-only directory), a crash or a power cut leaves either the old
// contents or the new whole. A full disk is fatal 1082, any other failure fatal 1081.
void custfile_save();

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
