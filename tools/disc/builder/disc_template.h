// The template disc a build takes every file but the catalogue from: the literal table,
// page texts, fonts, pictures, PARAMS.DAT, SETTINGS.DAT, licences. By default the demo
// disc: the one installed beside the tool, else the one this build tree made.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Where a default template was looked for, in order; the first that holds a literal
// table is the default.
std::vector<std::filesystem::path> default_template_places();

// The default template, or empty when none of its places holds one.
std::filesystem::path default_template();

// The files a template gives a disc: every file of its folder but the catalogue files
// (which the build makes), CUSTOMER.DAT (never on a disc) and hidden files. Subfolders
// are not taken. False with the reason in error when dir is no folder, a file cannot
// be read or is larger than a disc file can sensibly be (16 MB), or is a link out of
// the template or to anything but a file, or a device, pipe or socket.
bool read_template_files(const std::filesystem::path& dir, std::map<std::string, std::string>& files,
                         std::string& error);

// Whether a file of that name is one the build makes (BOOK.DAT, ..., SUBJECT.DAT).
bool is_catalogue_file(const std::string& name);
