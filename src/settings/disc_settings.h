// The disc's own settings, SETTINGS.DAT beside PARAMS.DAT: a text file of KEY=VALUE
// lines, read once at start-up. A disc without the file has every setting at its default,
// which is how the catalogue was designed, so such a disc reads as it always did.
//
// Lines: KEY=VALUE, spaces around either side dropped; blank lines and lines beginning
// with # are comments. Keys are upper-case letters, digits and _; values are code page
// 437 text, not empty, without control characters. A key the program does not know is
// passed over, so that a newer disc still reads; any other fault (a malformed line or
// value, a key given twice) stops the program with fatal 1111, naming the line.
// shelfdex-disc check reports every fault, the unknown keys too.
//
// YEAR_BASE (default 1900): the record keeps two digits of year, 00 meaning no year; a
// stored yy of 01..99 is the year YEAR_BASE + yy, so a disc spans the 99 years
// YEAR_BASE + 1 .. YEAR_BASE + 99.
// CONTACT, FAX (defaults Velkenbrook's customer services): the contact and fax number
// the questionnaire printout is addressed to, at most 47 and 20 characters.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr const char* DISC_SETTINGS_FILE = "SETTINGS.DAT";

inline constexpr uint16_t YEAR_BASE_DEFAULT = 1900;
inline constexpr uint16_t YEAR_BASE_MIN = 1000;
inline constexpr uint16_t YEAR_BASE_MAX = 9900;

inline constexpr std::size_t DISC_CONTACT_WIDTH = 47;
inline constexpr std::size_t DISC_FAX_WIDTH = 20;
inline constexpr const char* DEFAULT_FAO_CONTACT = "Customer Services";
inline constexpr const char* DEFAULT_FAO_FAX = "01632 960 411";

// The keys a disc may set. A new setting adds its key here.
inline constexpr const char* DISC_SETTING_KEYS[] = {"YEAR_BASE", "CONTACT", "FAX"};

inline constexpr int DISC_SETTINGS_MAX = 32;             // keys a file may hold
inline constexpr int DISC_SETTING_KEY_MAX = 31;          // characters of a key
inline constexpr int DISC_SETTING_VALUE_MAX = 127;       // characters of a value
inline constexpr size_t DISC_SETTINGS_FILE_MAX = 16384;  // bytes read of the file

struct DiscSetting {
  char key[DISC_SETTING_KEY_MAX + 1];
  char value[DISC_SETTING_VALUE_MAX + 1];
};

struct DiscSettings {
  uint16_t count;  // entries used, in file order, each key once
  DiscSetting entries[DISC_SETTINGS_MAX];
  uint16_t year_base;  // YEAR_BASE, or its default
};

// The program's settings, filled by settings_load_disc_settings (defaults until then).
extern DiscSettings DiscSetup;

// One fault of a settings text, for the disc check: its line (from 1) and what is wrong.
struct DiscSettingsFault {
  uint16_t line;
  bool passed_over;  // an unknown key: the program reads on without it
  char what[120];
};

// Reads a settings text of size bytes into settings (defaults first, then the file's
// lines). Up to max_faults faults are described in faults (which may be null); returns
// the number of faults found.
int settings_parse_disc_settings(const char* text, size_t size, DiscSettings* settings, DiscSettingsFault* faults,
                                 int max_faults);

// Fills DiscSetup from SETTINGS.DAT of the data directory, every setting at its default
// without the file. A file that cannot be read, or any fault but an unknown key, is
// fatal 1111 with the line and the fault named.
void settings_load_disc_settings();

// The same for the disc tools, which report faults rather than stop: the settings
// concerned keep their defaults. Returns false when the file is there but cannot be read.
bool settings_read_disc_settings();

// The value of a key in settings (the program's own unless given), terminated, or null
// when the disc does not set it.
const char* settings_disc_value(const char* key, const DiscSettings& settings = DiscSetup);

// The contact and fax number the questionnaire printout is addressed to: the disc's
// CONTACT and FAX, or their defaults.
const char* settings_fao_contact(const DiscSettings& settings = DiscSetup);
const char* settings_fao_fax(const DiscSettings& settings = DiscSetup);

// The full year of a record's two stored year digits: 0 for "00" (no year given), else
// YEAR_BASE + yy (with the default base, 94 gives 1994). The book details screen and the
// printed book details show this.
uint16_t settings_full_year(const char stored[2]);

// The full year the two digits of the search screen's "Since 1st Jan" field name: the
// year of the disc's window that ends in them (base 1930: 05 is 2005, 45 is 1945; the
// two digits of the base itself give the base). With the default base this is 1900 + the
// digits, as the printed selection list shows them.
uint16_t settings_since_full_year(const char typed[2]);

// The stored two-digit value a search compares book years with, for the two typed
// digits of "Since 1st Jan" (a digit then a space reads as the digit then 0). Books
// whose stored year is 00 or not below it are kept. With the default base the value is
// the digits as typed. Text that is no year (validation refuses it) is copied unchanged.
void settings_since_comparison(const char typed[2], char comparison[2]);

// The year of the window base + 1 .. base + 99 that ends in the two digits n (0..99), or
// the base itself when n is the base's own last two digits.
uint16_t settings_window_year(unsigned n, uint16_t base);

// The two stored digits of a full year when it lies in the disc's window; false when it
// does not (the record must then store 00).
bool settings_stored_year(long full_year, uint16_t year_base, char stored[2]);
