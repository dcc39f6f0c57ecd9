// Settings that come with the disc, in DISC.CFG: KEY=VALUE lines of CP437 text. Read
// once at start-up from the data directory; a disc without the file gets the
// publisher's own values.
//
//   # a comment          blank lines and lines starting with # are skipped
//   CONTACT=Customer Services
//   FAX=01632 960 411
//
// CONTACT and FAX are the contact and fax number the questionnaire printout is
// addressed to. Keys are upper case; keys this program does not know are skipped, so
// that a newer disc still reads. Spaces around keys and values are dropped.
#pragma once

#include <cstddef>

inline constexpr const char* DISC_SETTINGS_FILE = "DISC.CFG";
inline constexpr std::size_t DISC_CONTACT_WIDTH = 47;
inline constexpr std::size_t DISC_FAX_WIDTH = 20;
inline constexpr const char* DEFAULT_FAO_CONTACT = "Customer Services";
inline constexpr const char* DEFAULT_FAO_FAX = "01632 960 411";

struct DiscSettings {
  char fao_contact[DISC_CONTACT_WIDTH + 1];  // terminated
  char fao_fax[DISC_FAX_WIDTH + 1];
};

extern DiscSettings DiscConfig;

// Fills DiscConfig from DISC.CFG, or with the defaults when the disc has none. A file
// that cannot be read, a line that is not KEY=VALUE, a key given twice, an empty value
// or one longer than its field is fatal 1111, with the line named.
void settings_load_disc_settings();
