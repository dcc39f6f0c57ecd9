// shelfdex-disc image: a PNG picture into one of the program's image files, or an
// image file back into PNG; which way is decided by what the input file is.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "command_line.h"
#include "commands.h"
#include "gfx/image.h"
#include "image_convert.h"

namespace {

using namespace imagetool;

constexpr const char* kUsage =
    "usage: shelfdex-disc image IN.PNG OUT.QRV [--compression 0|1] [--at X,Y] [--dither] [--background N]\n"
    "       shelfdex-disc image IN.QRV OUT.PNG [--file-palette]\n";

constexpr const char* kHelp =
    "Makes an image file of the program from a PNG picture, or a PNG from an image file.\n"
    "\n"
    "PNG to image: the picture is mapped to the 16 colours the program's screens show\n"
    "(each pixel the nearest colour) and must fit the 640x480 screen at its position.\n"
    "  --compression 0|1   0 nibble codes, 1 planar byte codes (default 1)\n"
    "  --at X,Y            the image's own position on the screen (default 0,0)\n"
    "  --dither            spread each pixel's colour error over its neighbours\n"
    "  --background N      compression 1: rows all of colour N (0..15, default 0) take\n"
    "                      one byte\n"
    "\n"
    "Image to PNG: the image at its own size, in the colours the screens show.\n"
    "  --file-palette      in the image header's own palette instead\n"
    "\n"
    "  -h, --help          this text\n"
    "\n"
    "  shelfdex-disc image emblem.png TOPLEFT.QRV --dither\n"
    "  shelfdex-disc image LOGO.QRV logo.png\n";

int usage_error(const std::string& message) { return disc_usage_error("image", message, kUsage); }

int failure(const std::string& message) { return disc_failure("image", message); }

// The range check comes before the narrowing, and the callers' bounds reach 639 at most, so the
// cast to int loses nothing. On failure value is left as it was.
bool parse_int(const std::string& text, long low, long high, int& value) {
  long v = 0;
  if (!disc_parse_long(text, low, high, v)) return false;
  value = static_cast<int>(v);
  return true;
}

enum class Kind { Missing, Png, Image, Other };

// Judges by content and ignores the file's extension. Binary mode matters: the PNG signature holds
// a carriage return, a line feed and a Ctrl-Z, which a text-mode read can alter on some platforms.
Kind kind_of(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Kind::Missing;
  char head[20] = {};
  size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (got >= 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) return Kind::Png;
  // A file shorter than the 20 bytes of head can still match the 8-byte PNG test above, but never
  // this one; an empty file ends up as Other.
  if (got == sizeof head && std::memcmp(head, IMAGE_SIGNATURE, sizeof head) == 0) return Kind::Image;
  return Kind::Other;
}

}  // namespace

// Collects the arguments first and opens the input afterwards, because the direction of the
// conversion, and with it which options are allowed, depends on the input's content. Malformed
// arguments therefore return before a file is touched. Parsing starts at argv[1], so argv[0] is
// never taken for a file name.
int disc_image(int argc, char** argv) {
  std::string in, out;
  ToImageOptions to_image;
  bool file_palette = false;
  bool image_options = false;  // options that only a PNG input takes
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it again as an option
    // or a file name. It accepts whatever stands there: in "--at --dither" the value is
    // "--dither", which has no comma and is refused.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs("\n", stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--compression") {
      if (!value(v) || !parse_int(v, 0, 1, to_image.compression)) return usage_error("--compression takes 0 or 1");
      image_options = true;
    } else if (a == "--at") {
      size_t comma;
      // The comma is searched for inside the condition, so both substr calls run after it is known
      // to exist. "8,16" gives x 8 and y 16.
      if (!value(v) || (comma = v.find(',')) == std::string::npos ||
          !parse_int(v.substr(0, comma), 0, 639, to_image.x) || !parse_int(v.substr(comma + 1), 0, 479, to_image.y))
        return usage_error("--at takes X,Y on the screen (0..639, 0..479)");
      image_options = true;
    } else if (a == "--background") {
      if (!value(v) || !parse_int(v, 0, 15, to_image.background))
        return usage_error("--background takes a colour 0..15");
      image_options = true;
    } else if (a == "--dither") {
      to_image.dither = image_options = true;
    } else if (a == "--file-palette") {
      // Kept apart from image_options because it belongs to the opposite direction; each flag is
      // checked in the branch it does not suit.
      file_palette = true;
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" has size 1, so it passes this test and is taken as a file name.
      return usage_error("unknown option '" + a + "'");
    } else if (in.empty()) {
      in = a;
    } else if (out.empty()) {
      out = a;
    } else {
      return usage_error("one input and one output only");
    }
  }
  if (in.empty() || out.empty()) return usage_error("an input and an output file are needed");

  std::string error, warning;
  switch (kind_of(in)) {
    case Kind::Missing: return failure(in + ": cannot open the file");
    case Kind::Other: return failure(in + ": neither a PNG picture nor an image file");
    case Kind::Png:
      if (file_palette) return usage_error("--file-palette is for an image file turned into PNG");
      if (!png_to_image(in, out, to_image, error)) return failure(error);
      return 0;
    case Kind::Image:
      if (image_options) return usage_error("--compression, --at, --dither and --background are for a PNG input");
      if (!image_to_png(in, out, file_palette, error, warning)) return failure(error);
      // The PNG has been written by now, so a warning goes to stderr and the exit code stays 0.
      if (!warning.empty()) std::fprintf(stderr, "shelfdex-disc image: warning: %s\n", warning.c_str());
      return 0;
  }
  return 1;
}
