// Compressed console fonts are unpacked whole up to a bound: a small file that unpacks
// to far more than any console font is refused instead of filling the memory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "font/psf_source.h"
#include "support/temp_dir.h"

namespace {

using fonttool::read_maybe_gzip;

constexpr size_t MB = size_t{1} << 20;

void write_gzip(const std::string& path, const std::string& bytes) {
  gzFile f = gzopen(path.c_str(), "wb9");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
  ASSERT_EQ(gzclose(f), Z_OK);
}

TEST(CompressedConsoleFont, FilesAreReadWholeUpToTheBound) {
  testsupport::TempDir dir;
  const std::string packed = (dir / "font.psf.gz").string(), plain = (dir / "big.ttf").string();
  std::string bytes(16 * MB, '\0');
  for (size_t i = 0; i < bytes.size(); i += 4093) bytes[i] = static_cast<char>(i);
  write_gzip(packed, bytes);
  std::string read, error;
  ASSERT_TRUE(read_maybe_gzip(packed, read, error)) << error;
  EXPECT_TRUE(read == bytes);
  // the bound is on unpacking: a plain file (a large scalable font) is read as it is
  dir.write("big.ttf", bytes + "more");
  ASSERT_TRUE(read_maybe_gzip(plain, read, error)) << error;
  EXPECT_EQ(read.size(), bytes.size() + 4);
}

TEST(CompressedConsoleFont, AFileUnpackingPastTheBoundIsRefused) {
  testsupport::TempDir dir;
  const std::string bomb = (dir / "bomb.psf.gz").string();
  write_gzip(bomb, std::string(16 * MB + 1, '\0'));
  std::string read = "old", error;
  EXPECT_FALSE(read_maybe_gzip(bomb, read, error));
  EXPECT_NE(error.find("more than 16 MB"), std::string::npos) << error;
  EXPECT_TRUE(read.empty());
  fonttool::PsfFont psf;
  EXPECT_FALSE(fonttool::read_psf(bomb, psf, error));
}

}  // namespace
