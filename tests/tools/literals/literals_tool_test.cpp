/*
 * Compiles literal sources into the binary table and reads the result back with lit_open and
 * lit_get, so that compiler and reader are held to one format. Faulty sources go through
 * literals_compile for the message, then through the command for the status and the absence of an
 * output file. The project's own source is compiled as well, to check that the texts the program
 * needs exist and fit their places on the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands.h"
#include "literal_source.h"
#include "support/temp_dir.h"
#include "literals/literal_table.h"

namespace {

namespace fs = std::filesystem;

int run_tool(const std::string& source, const std::string& out) {
  std::vector<std::string> args = {"literals", source, out};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return disc_literals(static_cast<int>(argv.size()), argv.data());
}

class LiteralsTool : public testing::Test {
 protected:
  testsupport::TempDir dir;
  LiteralTable table{};
  // Runs after every test, also after those that never opened the table or closed it themselves,
  // so lit_close has to accept a zeroed or already closed table.
  void TearDown() override { lit_close(&table); }
};

TEST_F(LiteralsTool, CompiledTableReadsBackInBothModes) {
  // One space after the variant is the separator; further ones belong to the text. The string is
  // split after the pound sign because the hex escape would otherwise swallow the digits of 12.95.
  dir.write("src.txt",
            "# a comment\n"
            "\n"
            "1041 1 The title index cannot be opened.\r\n"
            "   # an indented comment\n"
            "5000 2 Price \xC2\xA3"
            "12.95, caf\xC3\xA9\n"
            "-7 -1   two leading spaces kept\n"
            "42 1 last line without a newline");
  ASSERT_EQ(run_tool((dir / "src.txt").string(), (dir / "LITERALS.LIT").string()), 0);
  std::string file = testsupport::read_file(dir / "LITERALS.LIT");
  ASSERT_GE(file.size(), 56u);
  EXPECT_EQ(file.substr(0, 20), "Velkenbrook Shelfdex");
  // A 16-bit count, low byte first: four literals, with comments and blank lines left out.
  EXPECT_EQ(static_cast<uint8_t>(file[50]) | static_cast<uint8_t>(file[51]) << 8, 4);

  for (LiteralLoading loading : {LiteralLoading::ON_DEMAND, LiteralLoading::IN_MEMORY}) {
    ASSERT_EQ(lit_open((dir / "LITERALS.LIT").string().c_str(), &table, loading), LIT_OK);
    EXPECT_STREQ(lit_get(1041, 1, &table), "The title index cannot be opened.");
    EXPECT_STREQ(lit_get(5000, 2, &table),
                 "Price \x9C"
                 "12.95, caf\x82");
    EXPECT_STREQ(lit_get(-7, -1, &table), "  two leading spaces kept");
    EXPECT_STREQ(lit_get(42, 1, &table), "last line without a newline");
    // 5000 is defined with variant 2 only: a literal is found by number and variant together.
    EXPECT_STREQ(lit_get(5000, 1, &table), LIT_NOT_FOUND);
    lit_close(&table);
  }
}

TEST_F(LiteralsTool, RefusesFaultySourcesAndWritesNothing) {
  const struct {
    std::string source, message;
  } cases[] = {
      {"1 1 ok\n2 1 " + std::string(200, 'x') + "\n", "line 2: the text is 200 bytes"},
      {"1 1 " + std::string(199, 'x') + "\n3 1 a\n3 1 b\n", "line 3: literal 3 variant 1 is already defined"},
      {"1 1 ok\n\nABC 1 text\n", "line 3: expected NUMBER"},
      {"12 text without variant\n", "line 1: expected a variant"},
      {"12 1\n", "line 1: expected a space and the text"},
      {"12 1 \n", "line 1: expected a space and the text"},
      {"40000 1 too big\n", "line 1: expected NUMBER"},
      {"1 1 not \xFF utf8\n", "line 1: the text is not valid UTF-8"},
      {"1 1 a snowman \xE2\x98\x83\n", "line 1: the text has a character the PC character set lacks"},
  };
  for (const auto& c : cases) {
    std::string file, error;
    EXPECT_FALSE(literals_compile(c.source, &file, &error));
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    dir.write("bad.txt", c.source);
    EXPECT_EQ(run_tool((dir / "bad.txt").string(), (dir / "OUT.LIT").string()), 1);
    EXPECT_FALSE(fs::exists(dir / "OUT.LIT"));
  }
}

TEST_F(LiteralsTool, RefusesATablePast64KB) {
  std::string source;
  // The loop stops after 356 lines, whose texts alone come to 356 * 190 = 67640 bytes.
  int n = 0;
  while (source.size() < 70000) source += std::to_string(++n) + " 1 " + std::string(190, 'y') + "\n";
  std::string file, error;
  EXPECT_FALSE(literals_compile(source, &file, &error));
  EXPECT_NE(error.find("below 64 KB"), std::string::npos) << error;

  // The largest table that fits still opens and reads back.
  std::string fits;
  // 329 * 190 = 62510 bytes of text leave about 3000 below the limit for everything else in the
  // file.
  for (int i = 1; i <= 329; ++i) fits += std::to_string(i) + " 1 " + std::string(190, 'z') + "\n";
  ASSERT_TRUE(literals_compile(fits, &file, &error)) << error;
  EXPECT_LE(file.size(), 65535u);
  dir.write("BIG.LIT", file);
  ASSERT_EQ(lit_open((dir / "BIG.LIT").string().c_str(), &table, LiteralLoading::ON_DEMAND), LIT_OK);
  EXPECT_EQ(std::string(lit_get(329, 1, &table)), std::string(190, 'z'));
}

TEST_F(LiteralsTool, DemoSourceHasEveryErrorAndResultText) {
  fs::path source = fs::path(SHELFDEX_SOURCE_DIR) / "data" / "literals" / "literals.txt";
  ASSERT_EQ(run_tool(source.string(), (dir / "LITERALS.LIT").string()), 0);
  ASSERT_EQ(lit_open((dir / "LITERALS.LIT").string().c_str(), &table, LiteralLoading::ON_DEMAND), LIT_OK);
  const int16_t numbers[] = {1000, 1010, 1011, 1021, 1022, 1023, 1031, 1032, 1033, 1041, 1042, 1043,
                             1051, 1052, 1053, 1061, 1062, 1063, 1071, 1072, 1073, 1081, 1091, 1092,
                             1093, 1094, 1095, 1101, 1111, 1201, 1202, 1203, 1500, 2000};
  for (int16_t n : numbers) {
    // An absent literal comes back as LIT_NOT_FOUND. Held in a std::string, the text is compared
    // by content and not by pointer.
    std::string text = lit_get(n, 1, &table);
    EXPECT_NE(text, LIT_NOT_FOUND) << n;
    EXPECT_LE(text.size(), 74u) << n << " does not fit one line after its two spaces";
  }
  EXPECT_NE(std::string(lit_get(1041, 1, &table)).find("title index"), std::string::npos);
  for (int16_t n : {5000, 5001, 5002}) {
    std::string text = lit_get(n, 1, &table);
    EXPECT_NE(text, LIT_NOT_FOUND) << n;
    EXPECT_LE(text.size(), 79u) << n;  // the result box copies it into 80 bytes
  }
}

}  // namespace
