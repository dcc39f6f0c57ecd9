// SETTINGS.DAT as the builder writes it: one key set, every other line kept as it was.
#pragma once

#include <filesystem>
#include <string>

// The settings text with KEY=value: its first line of that key replaced, or the line
// added at the end. The text's line ends (LF or CR LF) are kept, new lines end as the
// text's first one does.
std::string settings_text_with(const std::string& text, const std::string& key, const std::string& value);

// The bytes of a file, or "" when it is missing or cannot be read.
std::string read_small_file(const std::filesystem::path& path);
