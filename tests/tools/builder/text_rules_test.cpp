// The small rules the importers rest on: CP437 transliteration, ISBNs, names, markup.
#include <gtest/gtest.h>

#include "cp437.h"
#include "html_text.h"
#include "isbn.h"
#include "names.h"

namespace {

// The loss pointer goes straight through, so a test that looks only at the converted bytes can
// leave it null.
std::string cp(const char* utf8, Cp437Loss* loss = nullptr) { return cp437_from_utf8(utf8, loss); }

TEST(Cp437, LettersKeepTheirCp437FormOrLoseTheirAccent) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A hex escape in C++ takes in every hex digit after it, so a literal is split wherever the next
  // character is a digit or a letter from a to f. Unsplit, the pound sign before 12 would be read
  // as one escape, A312, which is too large for a char.
  const Case cases[] = {
      {"caf\xC3\xA9", "caf\x82"},  // é has a CP437 form
      {"\xC3\x89mile Z\xC3\xBCrich", "\x90mile Z\x81rich"},
      {"\xC2\xA3"
       "12",
       "\x9C"
       "12"},  // the pound sign
      {"Stra\xC3\x9F"
       "e",
       "Stra\xE1"
       "e"},                                   // ß
      {"\xC3\x80 la \xC3\x8Ele", "A la Ile"},  // À, Î: none, base letter
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "L\xA2"
       "dz"},                           // Łódź
      {"Nguy\xE1\xBB\x85n", "Nguyen"},  // ễ (Latin Extended Additional)
      {"\xC5\x92uvre", "OEuvre"},
      {"e\xCC\x81t\xC3\xA9", "et\x82"},  // a combining accent is dropped
      {"\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x98it\xE2\x80\x99s\xE2\x80\x99", "\"Quoted\" 'it's'"},
      {"1990\xE2\x80\x93"
       "1994 \xE2\x80\x94 end\xE2\x80\xA6",
       "1990-1994 - end..."},
      {"a\xC2\xA0"
       "b\xC2\xAD"
       "c\xE2\x80\x8B"
       "d",
       "a bcd"},  // no-break space, soft hyphen, zero width
      {"line\r\nbreak\ttab", "line break tab"},
      {"\xC2\xA9 \xE2\x82\xAC"
       "5",
       "(C) EUR5"},
  };
  for (const auto& c : cases) {
    Cp437Loss loss;
    EXPECT_EQ(cp(c.in, &loss), c.out) << c.in;
    // Falling back to a base letter, as À does to A, is not a loss in this count; neither is
    // dropping a soft hyphen or spelling a character out, as with EUR.
    EXPECT_EQ(loss.unmapped, 0u) << c.in;
  }
}

TEST(Cp437, CharactersWithNoFormAreCountedAndShownAsQuestionMarks) {
  Cp437Loss loss;
  EXPECT_EQ(cp("\xCE\xA9\xCE\xBB\xD0\xB6 \xE6\x9D\xB1", &loss),
            "\xEA??"
            " ?");  // Ω has a form, λ ж 東 do not
  EXPECT_EQ(loss.unmapped, 3u);
  ASSERT_EQ(loss.examples.size(), 3u);
  // The examples keep text order: Ω is mapped, so λ (U+03BB) is the first one recorded.
  EXPECT_EQ(loss.examples[0], U'\u03BB');
}

TEST(Cp437, MalformedUtf8IsCountedAndNeverOverread) {
  std::size_t bad = 0;
  // The explicit length passes the lone lead byte C3 as the last of three bytes. It counts as one
  // error and still yields one element, hence three elements in all.
  auto cps = utf8_decode(std::string("ok\xC3", 3), &bad);  // cut in the middle of a sequence
  EXPECT_EQ(bad, 1u);
  EXPECT_EQ(cps.size(), 3u);
  bad = 0;
  // The count is 2 for C0 AF, 3 for ED A0 80 and 1 for F8, which makes 6; the spaces between them
  // decode normally.
  utf8_decode("\xC0\xAF \xED\xA0\x80 \xF8", &bad);  // overlong, surrogate, invalid lead: each byte counts
  EXPECT_EQ(bad, 6u);
  EXPECT_EQ(cp437_to_utf8("\x9C\x82\xE1"), "\xC2\xA3\xC3\xA9\xC3\x9F");
}

TEST(Isbn, FormsAndCheckDigits) {
  struct Case {
    const char* in;
    IsbnStatus status;
    const char* isbn10;
  };
  // The check character of an ISBN-10 makes the sum weighted 10 down to 1 divisible by 11. For
  // 085312017 the first nine digits give 166, which leaves 1, so the check value is 10, written X.
  // An ISBN-13 with prefix 978 has its nine middle digits checked afresh this way, so a wrong last
  // digit still yields a correct ISBN-10.
  const Case cases[] = {
      {"0306406152", IsbnStatus::Ok, "0306406152"},
      {"0-306-40615-2", IsbnStatus::Ok, "0306406152"},
      {"0 85312 017 x", IsbnStatus::Ok, "085312017X"},
      {"0306406153", IsbnStatus::BadCheck, "0306406153"},     // kept as given
      {"978-0-306-40615-7", IsbnStatus::Ok, "0306406152"},    // ISBN-13 into ISBN-10
      {"9780853120179", IsbnStatus::Ok, "085312017X"},        // its check character becomes X
      {"9780306406158", IsbnStatus::BadCheck, "0306406152"},  // bad 13 check, correct 10 check
      {"9791030705065", IsbnStatus::Prefix979, ""},
      {"3019002489208", IsbnStatus::Malformed, ""},  // a GTIN-13, no ISBN
      {"030640615", IsbnStatus::Malformed, ""},
      {"03064061X2", IsbnStatus::Malformed, ""},
      {"", IsbnStatus::Missing, ""},
      {" - ", IsbnStatus::Missing, ""},
  };
  for (const auto& c : cases) {
    IsbnResult r = isbn_normalise(c.in);
    EXPECT_EQ(r.status, c.status) << c.in;
    EXPECT_EQ(r.isbn10, c.isbn10) << c.in;
  }
}

std::string u8(const UText& t) { return utf8_encode(t); }
UText ut(const char* utf8) { return utf8_decode(utf8); }

TEST(Names, GivenNamesFirstBecomeSurnameAndInitials) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The surname starts at a particle such as de, van or Le, not at the last word; a hyphenated
  // given name gives two initials, and a trailing Jr. is dropped.
  const Case cases[] = {
      {"Suzanne Collins", "COLLINS S."},       {"J.K. Rowling", "ROWLING J.K."},
      {"J. R. R. Tolkien", "TOLKIEN J.R.R."},  {"Ursula K. Le Guin", "LE GUIN U.K."},
      {"Walter de la Mare", "DE LA MARE W."},  {"Vincent van Gogh", "VAN GOGH V."},
      {"Jean-Paul Sartre", "SARTRE J.P."},     {"Mary GrandPr\xC3\xA9", "GRANDPR\xC3\x89 M."},
      {"Martin Luther King Jr.", "KING M.L."}, {"Homer", "HOMER"},
      {"Le Guin, Ursula K.", "LE GUIN U.K."},  {"  Kurt   Vonnegut  ", "VONNEGUT K."},
      {"\xC3\xA9mile Zola", "ZOLA \xC3\x89."},
  };
  for (const auto& c : cases) EXPECT_EQ(u8(name_surname_first(ut(c.in))), c.out) << c.in;
  EXPECT_EQ(u8(name_from_parts(ut("van der Berg"), ut("Jan Pieter"))), "VAN DER BERG J.P.");
  EXPECT_EQ(u8(name_from_parts(ut("O'Brien"), ut(""))), "O'BRIEN");
}

TEST(Markup, TagsAreDroppedAndEntitiesDecoded) {
  // The paragraph boundary becomes a space, while inline tags such as b leave none, so the comma
  // stays against the word.
  EXPECT_EQ(html_to_text("<p>First&nbsp;para.</p><p>Second &amp; <b>bold</b>,&#39;q&#x27;</p>"),
            "First para. Second & bold,'q'");
  EXPECT_EQ(html_to_text("caf&eacute; &ndash; &unknown; 3 < 4 <br/>end"),
            "caf\xC3\xA9 \xE2\x80\x93 &unknown; 3 < 4 end");
  // The > inside the comment must not end it, or the word still would leak into the text.
  EXPECT_EQ(html_to_text("a<!-- hidden > still -->b\n\n  c"), "ab c");
  EXPECT_EQ(html_decode_entities("Allen &amp; Unwin &#0; &#xD800;"), "Allen & Unwin &#0; &#xD800;");
}

}  // namespace
