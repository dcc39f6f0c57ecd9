// The seven catalogue files, opened once at start-up, and the reading of book records
// and synopses. Every failure ends the process through app_fatal_error.
#pragma once

#include <cstdint>
#include <cstdio>

#include "catalogue/book_record.h"

// The open catalogue files; null while closed.
extern std::FILE* BookFile;
extern std::FILE* SynopsisFile;
extern std::FILE* SurnameIndexFile;
extern std::FILE* TitleIndexFile;
extern std::FILE* SeriesIndexFile;
extern std::FILE* SubjectIndexFile;
extern std::FILE* IsbnIndexFile;

// Their lengths in bytes, kept when they are opened.
extern uint64_t BookFileLength;
extern uint64_t IndexFileLengths[5];  // in the order of IndexKind

// Opens BOOK.DAT, SYNOPSIS.DAT, SURNAME.IND, TITLE.IND, SERIES.IND, SUBJECT.IND and
// ISBN.IND in that order, each through app_data_path, in binary read mode. Each must be
// a regular file (a folder, device or pipe in its place is its open error, with the
// file named), and BOOK.DAT whole records.
void db_open_files();
// Closes whichever of the seven are open.
void db_close_files();
// Counts the opens and closes, so that what is kept from the files (the years, the index
// buckets) can tell it was read from files closed since, without the files knowing it.
// Inline, as every lookup asks.
extern uint32_t DbFilesGeneration;
inline uint32_t db_files_generation() { return DbFilesGeneration; }

// Reads record `book` of BOOK.DAT into destination. Returns 1. A record past the end of
// the file is a failed read (1023).
int16_t db_read_book(BookNo book, BookRecord* destination);

// Copies length bytes of SYNOPSIS.DAT from offset into destination, unterminated.
// Returns 1; a short read is a failure (1203). A caller with a fixed buffer passes at
// most the buffer's size, so a longer synopsis is cut to it.
int16_t db_read_synopsis(uint32_t offset, uint16_t length, char* destination);

// Where a record's synopsis lies: the 10-character offset and 5-character length fields.
uint32_t db_synopsis_offset(const BookRecord& record);
// The length is read whole (all five digits), so a caller cuts one past its buffer.
uint32_t db_synopsis_length(const BookRecord& record);
