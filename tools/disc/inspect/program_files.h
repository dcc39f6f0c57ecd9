// The files of a disc besides the catalogue that the program opens, each read by the
// program's own reader: what the program would stop on is a fault here.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <vector>

#include "disc_check.h"

// In the order start-up and the first screens open them.
constexpr std::initializer_list<const char*> PROGRAM_FILES = {"LITERALS.LIT", "HELVB.28P",  "HELVB.22P", "DIALOG.16P",
                                                              "DIALOG.13P",   "TIMES.73P",  "8X14.14N",  "TEXT.TXT",
                                                              "SUBJECT.DAT",  "PARAMS.DAT", "LOGO.QRV",  "TOPLEFT.QRV"};

// The faults of those files in dir, and of SETTINGS.DAT when dir has one. skip_subjects
// leaves out SUBJECT.DAT (a template's, which the builder replaces). What the program
// copes with but the publisher may not mean goes to warnings, when given. Sets the
// program's data directory to dir for the readers and back to "" afterwards.
std::vector<DiscFault> check_program_files(const std::filesystem::path& dir, bool skip_subjects = false,
                                           std::vector<DiscFault>* warnings = nullptr);
