// Puts a set of files into a disc folder all at once: they are written into a fresh
// sibling folder, which then takes the folder's place. A failure at any point leaves the
// folder as it was; a crash leaves at most a stray sibling named DIR.new-*.
#pragma once

#include <filesystem>
#include <map>
#include <string>

// Files of the folder that are not in files (fonts, texts, ...) are carried over. A dir
// that is a link is built into the folder it names (and that said on standard error);
// staging folders left by builds that were killed are removed first.
// Returns false with a message in error when anything fails.
bool disc_folder_replace(const std::filesystem::path& dir, const std::map<std::string, std::string>& files,
                         std::string& error);
