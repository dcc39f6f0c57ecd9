// A static site of the web edition: the program's files, the disc under disc/ with its
// listing (disc/files.json, the files the page fetches before the program starts), the
// app icons cut from the disc's logo, and the offline cache stamped with the site's
// version.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace website {

// What the web build makes (BUILD-web/program) and the site needs.
extern const std::vector<std::string> PROGRAM_FILES;

struct SiteReport {
  int disc_files = 0;
  long long disc_bytes = 0;
  std::string version;
  std::vector<std::string> warnings;  // things the site lacks but runs without
  std::string error;                  // empty when the site was made
  bool ok() const { return error.empty(); }
};

// Makes (or refreshes) the site in out. The disc's own files are copied as they are;
// files of an earlier disc in out/disc that this one lacks are removed.
SiteReport make_web_site(const std::filesystem::path& disc, const std::filesystem::path& program,
                         const std::filesystem::path& out);

}  // namespace website
