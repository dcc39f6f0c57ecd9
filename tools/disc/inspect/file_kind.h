// What a disc path is, before anything is read from it: the program reads only regular files.
#pragma once

#include <filesystem>
#include <string>

// Why the program cannot read an existing path of status st as a file, or "" when it can.
std::string inspect_not_a_file(const std::filesystem::file_status& st);
