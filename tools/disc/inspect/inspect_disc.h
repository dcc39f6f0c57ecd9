// Points the program's own catalogue code at a disc folder for the inspecting commands.
#pragma once

#include <initializer_list>

// Sets the platform's data folder to dir and installs a headless machine, so that the
// program's readers find the files through app_data_path and a fatal error ends the tool
// with the program's report (exit code 1); opens the disc's LITERALS.LIT, if it has one,
// for the texts of that report. Returns false, having said why on stderr, when dir is
// no folder or lacks one of the needed files.
bool inspect_use_disc(const char* command, const char* dir, std::initializer_list<const char*> needed);

// The catalogue files and index directory as start-up opens them.
constexpr std::initializer_list<const char*> CATALOGUE_FILES = {"BOOK.DAT",  "SYNOPSIS.DAT", "SURNAME.IND",
                                                                "TITLE.IND", "SERIES.IND",   "SUBJECT.IND",
                                                                "ISBN.IND",  "AZ09.IND"};

// --help prints usage to standard output (exit code 0); no DIR, or more arguments where
// only_dir is set, prints it to standard error (2). Returns that code, or -1 to go on.
int inspect_usage(int argc, char** argv, const char* usage, bool only_dir);

// Closes what inspect_use_disc and the program's readers opened.
void inspect_release_disc();
