// shelfdex-disc web: a disc made into a site that runs the program in a web browser.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "command_line.h"
#include "commands.h"
#include "web_site.h"

namespace {

// Kept apart from kHelp so that the error paths can pass on this line alone.
constexpr const char* kUsage = "usage: shelfdex-disc web --disc DIR --out SITE [--program DIR]\n";

constexpr const char* kHelp =
    "Makes a static site from a disc: any web server serves it, and each reader's browser\n"
    "runs the catalogue itself. The site holds the web edition's program files, the disc\n"
    "under disc/ (fetched whole when the page opens), the app icons cut from the disc's\n"
    "LOGO.QRV and a service worker that keeps the site for use offline. Running it again\n"
    "on the same SITE replaces the disc and the program there.\n"
    "\n"
    "  --disc DIR      the disc folder (as `shelfdex-disc build` makes it)\n"
    "  --out SITE      the site's folder, made when missing\n"
    "  --program DIR   the web edition's program files (shelfdex.js, shelfdex.wasm and the\n"
    "                  page), as `make web` builds them into build-web/program; default:\n"
    "                  the folder the environment's SHELFDEX_WEB_PROGRAM names\n"
    "  -h, --help      this text\n"
    "\n"
    "  shelfdex-disc web --disc mydisc --out site --program build-web/program\n"
    "  python3 -m http.server -d site\n";

}  // namespace

// Collects the three folders and leaves the work to make_web_site; what is checked here is only
// that each has been named.
int disc_web(int argc, char** argv) {
  std::string disc, out, program;
  // Read before the options so that --program replaces it. When the variable is unset, program
  // stays empty and is caught after the loop.
  if (const char* env = std::getenv("SHELFDEX_WEB_PROGRAM")) program = env;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    }
    // An option that ends the command line has no value, fails the i + 1 test and falls through to
    // the usage error. The next argument is taken as the value whatever it looks like, and a
    // repeated option keeps its last value.
    if ((a == "--disc" || a == "--out" || a == "--program") && i + 1 < argc) {
      (a == "--disc" ? disc : a == "--out" ? out : program) = argv[++i];
      continue;
    }
    return disc_usage_error("web", "unknown or incomplete option '" + a + "'", kUsage);
  }
  if (disc.empty() || out.empty()) return disc_usage_error("web", "--disc and --out are needed", kUsage);
  if (program.empty()) return disc_usage_error("web", "where are the web edition's files? give --program", kUsage);
  website::SiteReport r = website::make_web_site(disc, program, out);
  // Warnings are printed before the result is tested, so they are seen even when making the site
  // failed.
  for (const auto& w : r.warnings) std::fprintf(stderr, "shelfdex-disc web: warning: %s\n", w.c_str());
  if (!r.ok()) return disc_failure("web", r.error);
  std::printf("Site %s: the program and %d disc files (%lld bytes), version %s\n", out.c_str(), r.disc_files,
              r.disc_bytes, r.version.c_str());
  return 0;
}
