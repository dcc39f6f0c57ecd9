// Every fatal error the program reports; each number's text is literal (number, 1) of
// the literal table (data/literals/literals.txt).
#pragma once

#include <cstdint>

// Number of a fatal error; its text is literal (number, 1) of the program's table.
using ErrorNumber = int16_t;

inline constexpr ErrorNumber kNoMemory = 1000;

// Index directory AZ09.IND.
inline constexpr ErrorNumber kIndexDirectoryOpen = 1010;
inline constexpr ErrorNumber kIndexDirectoryRead = 1011;

// Book file BOOK.DAT.
inline constexpr ErrorNumber kBookFileOpen = 1021;
inline constexpr ErrorNumber kBookFileSeek = 1022;
inline constexpr ErrorNumber kBookFileRead = 1023;

// The five index files: open, seek and read.
inline constexpr ErrorNumber kSurnameIndexOpen = 1031;
inline constexpr ErrorNumber kSurnameIndexSeek = 1032;
inline constexpr ErrorNumber kSurnameIndexRead = 1033;
inline constexpr ErrorNumber kTitleIndexOpen = 1041;
inline constexpr ErrorNumber kTitleIndexSeek = 1042;
inline constexpr ErrorNumber kTitleIndexRead = 1043;
inline constexpr ErrorNumber kSeriesIndexOpen = 1051;
inline constexpr ErrorNumber kSeriesIndexSeek = 1052;
inline constexpr ErrorNumber kSeriesIndexRead = 1053;
// Also SUBJECT.DAT that cannot be opened.
inline constexpr ErrorNumber kSubjectFileOpen = 1061;
inline constexpr ErrorNumber kSubjectIndexSeek = 1062;
inline constexpr ErrorNumber kSubjectIndexRead = 1063;
inline constexpr ErrorNumber kIsbnIndexOpen = 1071;
inline constexpr ErrorNumber kIsbnIndexSeek = 1072;
inline constexpr ErrorNumber kIsbnIndexRead = 1073;

// Customer file CUSTOMER.DAT: opened, read or written; no room on the disk for it.
inline constexpr ErrorNumber kCustomerFileError = 1081;
inline constexpr ErrorNumber kCustomerDiskFull = 1082;

// Help text TEXT.TXT.
inline constexpr ErrorNumber kHelpFileOpen = 1091;
inline constexpr ErrorNumber kHelpPoolFull = 1092;
inline constexpr ErrorNumber kHelpTooManyPages = 1093;
inline constexpr ErrorNumber kHelpTooManyLines = 1094;
inline constexpr ErrorNumber kHelpNoSuchPage = 1095;

// Parameters PARAMS.DAT.
inline constexpr ErrorNumber kParamsFileOpen = 1101;

// Disc settings SETTINGS.DAT: a line that is no setting, or the file cannot be read.
inline constexpr ErrorNumber kDiscSettingsError = 1111;

// Synopses SYNOPSIS.DAT.
inline constexpr ErrorNumber kSynopsisFileOpen = 1201;
inline constexpr ErrorNumber kSynopsisFileSeek = 1202;
inline constexpr ErrorNumber kSynopsisFileRead = 1203;

inline constexpr ErrorNumber kFontLoad = 1500;

// AZ09.IND's data version differs from the program's.
inline constexpr ErrorNumber kDataVersion = 2000;
