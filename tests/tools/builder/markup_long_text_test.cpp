// Markup in long feed texts: a '<' or '&' that opens nothing is looked for once, not
// searched to the end of the text again for each one, so a synopsis of many of them
// converts in one pass. These pin what such texts become.
#include <gtest/gtest.h>

#include "html_text.h"

namespace {

std::string times(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

constexpr std::size_t MANY = 500000;

TEST(MarkupLongText, LessThanSignsWithoutAnEndStayText) {
  const std::string opens = times("<a", MANY);
  EXPECT_EQ(html_to_text(opens), opens);
  EXPECT_EQ(html_to_text(times("<!--", MANY)), times("<!--", MANY));
  // one '>' at the end closes a single tag that began at the first '<'
  EXPECT_EQ(html_to_text("x " + opens + "> tail"), "x tail");
  // an unclosed comment keeps its '<'; the tag after it still goes
  EXPECT_EQ(html_to_text(times("<!--", 3) + "<p>end"), "<!--<!--<!-- end");
}

TEST(MarkupLongText, AmpersandsWithoutAReferenceStayText) {
  EXPECT_EQ(html_decode_entities(times("&", MANY) + "amp;"), times("&", MANY));
  EXPECT_EQ(html_decode_entities(times("& x", MANY)), times("& x", MANY));
}

TEST(MarkupLongText, AReferenceEndsWithinTwelveCharacters) {
  EXPECT_EQ(html_decode_entities("&#x000000041;"), "A");  // its ';' 12 after the '&'
  EXPECT_EQ(html_decode_entities("&#x0000000041;"), "&#x0000000041;");
  EXPECT_EQ(html_decode_entities("&;&amp"), "&;&amp");
}

}  // namespace
