/*
 * Hands whole ONIX messages, held as strings, to the importer and checks the books, subjects and
 * report that come back. Each test goes through one helper that starts from empty lists and a
 * fresh report, so every count belongs to a single feed. Two long sample feeds cover the field
 * mapping, one in 2.1 reference names and one in 3.0 short tags. The later tests build small feeds
 * in code to vary one thing at a time: the encoding, the place of an XML error, the date format or
 * the depth of nesting.
 */
#include "onix_import.h"

#include <gtest/gtest.h>

namespace {

// Everything one import produced. Where ok is false the tests look no further than report.error,
// which says why the import stopped.
struct Imported {
  bool ok;
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  BuildReport report;
};

// Runs with the importer's default options. The bytes go in as they are, with no conversion, which
// the encoding tests depend on.
Imported import(const std::string& bytes) {
  Imported r;
  r.ok = import_onix(bytes, "feed.xml", r.books, r.subjects, r.report);
  return r;
}

// A full product laid out so that taking the first thing found gives wrong answers. The
// contributors stand out of sequence, the short description comes before the main one, and a price
// in euros stands where a mark price is missing. The entities in the header and subtitle are
// escaped twice, so they need a second decoding after the XML parser's.
const char* const FEED_21 = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE ONIXMessage SYSTEM "http://www.editeur.org/onix/2.1/02/reference/onix-international.dtd">
<ONIXMessage>
 <Header><FromCompany>Allen &amp;amp; Unwin</FromCompany></Header>
 <Product>
  <RecordReference>r1</RecordReference>
  <NotificationType>03</NotificationType>
  <ProductIdentifier><ProductIDType>15</ProductIDType><IDValue>9780306406157</IDValue></ProductIdentifier>
  <ProductForm>BB</ProductForm>
  <Title><TitleType>01</TitleType><TitlePrefix>The</TitlePrefix><TitleWithoutPrefix>Message Loop</TitleWithoutPrefix>
   <Subtitle>Windows &amp;ndash; from the inside</Subtitle></Title>
  <Series><TitleOfSeries>Velkenbrook Library</TitleOfSeries></Series>
  <Contributor><SequenceNumber>2</SequenceNumber><ContributorRole>A01</ContributorRole>
   <PersonNameInverted>Morton Kate</PersonNameInverted></Contributor>
  <Contributor><SequenceNumber>1</SequenceNumber><ContributorRole>A01</ContributorRole>
   <NamesBeforeKey>Jan Pieter</NamesBeforeKey><PrefixToKey>van der</PrefixToKey><KeyNames>Berg</KeyNames></Contributor>
  <Contributor><SequenceNumber>3</SequenceNumber><ContributorRole>B01</ContributorRole>
   <PersonName>Ursula K. Le Guin</PersonName></Contributor>
  <EditionNumber>2</EditionNumber>
  <NumberOfPages>684</NumberOfPages>
  <IllustrationsNote>140 listings</IllustrationsNote>
  <BICMainSubject>UMX</BICMainSubject>
  <AudienceCode>06</AudienceCode>
  <OtherText><TextTypeCode>02</TextTypeCode><Text>Short.</Text></OtherText>
  <OtherText><TextTypeCode>01</TextTypeCode><TextFormat>02</TextFormat>
   <Text><![CDATA[<p>From the <b>message loop</b> outwards &ndash; &ldquo;event&rdquo; code.</p><p>Second&nbsp;part.</p>]]></Text></OtherText>
  <PublicationDate>19940315</PublicationDate>
  <SupplyDetail>
   <Price><PriceTypeCode>02</PriceTypeCode><PriceAmount>49.95</PriceAmount><CurrencyCode>AUD</CurrencyCode></Price>
   <Price><PriceTypeCode>02</PriceTypeCode><PriceAmount>20.00</PriceAmount><CurrencyCode>EUR</CurrencyCode></Price>
   <Price><PriceTypeCode>02</PriceTypeCode><PriceAmount>27.95</PriceAmount><CurrencyCode>GBP</CurrencyCode></Price>
   <Price><PriceTypeCode>01</PriceTypeCode><PriceAmount>44.95</PriceAmount><CurrencyCode>USD</CurrencyCode></Price>
  </SupplyDetail>
 </Product>
</ONIXMessage>
)";

TEST(Onix21, AProductMapsOntoEveryField) {
  Imported r = import(FEED_21);
  ASSERT_TRUE(r.ok) << r.report.error;
  ASSERT_EQ(r.books.size(), 1u);
  const CatalogueBook& b = r.books[0];
  // The feed has only the 13-digit form. Dropping 978 and the last digit leaves 030640615, whose
  // weighted sum is 130. That is 9 over a multiple of 11, so the new check digit is 11 - 9 = 2.
  EXPECT_EQ(b.isbn, "0306406152");
  // Prefix and title are joined by a space and the subtitle by a colon. The en dash becomes a
  // plain hyphen.
  EXPECT_EQ(b.title, "The Message Loop: Windows - from the inside");
  // In order of SequenceNumber, not of the feed, and with the B01 contributor among the authors.
  // Each comes from a different name form: key name parts with a prefix, an inverted name without
  // a comma, and a PersonName whose "Le" is kept with the surname.
  EXPECT_EQ(b.authors, (std::vector<std::string>{"VAN DER BERG J.P.", "MORTON K.", "LE GUIN U.K."}));
  EXPECT_EQ(b.cover, "HBK");
  EXPECT_EQ(b.edition, "2");
  EXPECT_EQ(b.pages, "684");
  EXPECT_EQ(b.illustrations, "140 listings");
  EXPECT_EQ(b.series, "Velkenbrook Library");
  EXPECT_EQ(b.level, "Professional and scholarly");
  // Text type 01 wins although 02 stands first in the feed. Markup is removed, the paragraph break
  // and the no-break space each become one space, and the curly quotes become straight ones.
  EXPECT_EQ(b.synopsis, "From the message loop outwards - \"event\" code. Second part.");
  EXPECT_EQ(b.year, "1994");
  EXPECT_EQ(b.month, "03");
  EXPECT_EQ(b.price_gbp, "27.95");
  // 20 x 1.95583 is 39.1166, rounded to two places. The euro price is converted because the feed
  // has no price in marks.
  EXPECT_EQ(b.price_dem, "39.12");  // 20 EUR at 1.95583
  EXPECT_EQ(b.price_usd, "44.95");
  EXPECT_EQ(b.subject, "COMP");
  // The importer fills the subject list as well, here with the one code this book uses.
  ASSERT_EQ(r.subjects.size(), 1u);
  EXPECT_EQ(r.subjects[0].code, "COMP");
  EXPECT_EQ(r.report.records_read, 1u);
  EXPECT_EQ(r.report.count(BuildWarning::PriceNotUsed), 1u);  // the AUD price: a disc has no field for it
  // The total shows that nothing else in the feed raised a warning, neither the euro conversion
  // nor the replaced dashes and quotes.
  EXPECT_EQ(r.report.warning_total(), 1u);
}

// Five products, of which the first is complete and the rest test what is skipped or kept. The
// first also holds values that must be passed over: an extent of type 03 before the one of type
// 00, a subject from a local scheme before the usable one, and a collection title before the
// product's own.
const char* const FEED_30_SHORT = R"(<?xml version="1.0" encoding="UTF-8"?>
<ONIXmessage release="3.0" xmlns="http://ns.editeur.org/onix/3.0/short">
 <header><sender><x298>Sender</x298></sender></header>
 <product>
  <a001>p1</a001><a002>03</a002>
  <productidentifier><b221>03</b221><b244>9780853120179</b244></productidentifier>
  <descriptivedetail>
   <b012>BC</b012>
   <collection><x329>10</x329><titledetail><b202>01</b202>
    <titleelement><x409>02</x409><b203>Pocket Guides</b203></titleelement></titledetail></collection>
   <titledetail><b202>01</b202><titleelement><x409>01</x409><b203>Routers</b203>
    <b029>A Field Guide</b029></titleelement></titledetail>
   <contributor><b034>1</b034><b035>A01</b035><b039>Maj</b039><b040>Sj&#246;wall</b040></contributor>
   <extent><b218>03</b218><b219>300</b219><b220>03</b220></extent>
   <extent><b218>00</b218><b219>245</b219><b220>03</b220></extent>
   <subject><b067>24</b067><b069>local</b069></subject>
   <subject><x425/><b067>93</b067><b069>FF</b069></subject>
   <audience><b204>01</b204><b206>05</b206></audience>
  </descriptivedetail>
  <collateraldetail><textcontent><x426>03</x426><d104 textformat="05"><p xmlns="http://www.w3.org/1999/xhtml">An <i>XHTML</i> text.</p></d104></textcontent></collateraldetail>
  <publishingdetail><publishingdate><x448>01</x448><b306>199607</b306></publishingdate></publishingdetail>
  <productsupply><supplydetail><price><x462>02</x462><j151>9.99</j151><j152>GBP</j152></price>
   <price><x462>02</x462><j151>12.00</j151><j152>DEM</j152></price>
   <price><x462>02</x462><j151>20.00</j151><j152>EUR</j152></price></supplydetail></productsupply>
 </product>
 <product><a001>p2</a001><productidentifier><b221>15</b221><b244>9791030705065</b244></productidentifier></product>
 <product><a001>p3</a001><productidentifier><b221>03</b221><b244>3019002489208</b244></productidentifier></product>
 <product><a001>p4</a001><a002>05</a002><productidentifier><b221>02</b221><b244>0306406152</b244></productidentifier></product>
 <product><a001>p5</a001><productidentifier><b221>02</b221><b244>0306406153</b244></productidentifier></product>
</ONIXmessage>
)";

// Every record read must end as a book or as a skip with a reason: 5 read, 2 books, 3 skipped.
TEST(Onix30, ShortTagsAndEverySkipAreAccountedFor) {
  Imported r = import(FEED_30_SHORT);
  ASSERT_TRUE(r.ok) << r.report.error;
  EXPECT_EQ(r.report.records_read, 5u);
  EXPECT_EQ(r.report.records_skipped, 3u);  // 979, no ISBN, deletion
  ASSERT_EQ(r.books.size(), 2u);
  const CatalogueBook& b = r.books[0];
  // 085312017 has a weighted sum of 166, which is 1 over a multiple of 11. The check digit would
  // be 10, and that is written X.
  EXPECT_EQ(b.isbn, "085312017X");
  EXPECT_EQ(b.title, "Routers: A Field Guide");
  EXPECT_EQ(b.series, "Pocket Guides");
  // The feed gives ö as a character reference. It is uppercased and stored as the single byte
  // 0x99, which is Ö in code page 437.
  EXPECT_EQ(b.authors, (std::vector<std::string>{"SJ\x99WALL M."}));
  EXPECT_EQ(b.cover, "PBK");
  // The extent of type 00 is used, not the 300 of type 03 that comes before it.
  EXPECT_EQ(b.pages, "245");
  EXPECT_EQ(b.level, "College/higher education");
  EXPECT_EQ(b.synopsis, "An XHTML text.");
  EXPECT_EQ(b.year, "1996");
  EXPECT_EQ(b.month, "07");
  EXPECT_EQ(b.price_gbp, "9.99");
  EXPECT_EQ(b.price_dem, "12.00");  // a mark price wins over a euro one
  EXPECT_EQ(b.subject, "FICT");
  EXPECT_EQ(r.books[1].isbn, "0306406153");  // bad check digit: kept, reported
  // A product without any subject still gets a code, so the field is not left empty.
  EXPECT_EQ(r.books[1].subject, "NONE");
  EXPECT_EQ(r.report.count(BuildWarning::CheckDigit), 1u);
  // The messages stand in feed order, so index 0 is p2, 1 is p3 and 2 is p4. The last has a valid
  // ISBN and is skipped for its notification type alone.
  const auto& skipped = r.report.warnings[static_cast<int>(BuildWarning::SkippedRecord)];
  ASSERT_EQ(skipped.size(), 3u);
  EXPECT_NE(skipped[0].find("979"), std::string::npos);
  EXPECT_NE(skipped[1].find("no ISBN"), std::string::npos);
  EXPECT_NE(skipped[2].find("deletion"), std::string::npos);
}

// One product whose key name is "Küng", in the encoding given.
std::string kung_feed(const std::string& declaration, const std::string& kung) {
  // declaration follows the version directly, so it must bring its own leading space, and an empty
  // one leaves the encoding undeclared. kung goes in byte for byte, whatever the declaration
  // claims.
  return "<?xml version=\"1.0\"" + declaration +
         "?>\n<ONIXMessage><Product><ProductIdentifier><ProductIDType>02"
         "</ProductIDType><IDValue>1742169341</IDValue></ProductIdentifier><Contributor><KeyNames>" +
         kung + "</KeyNames></Contributor></Product></ONIXMessage>\n";
}

// Widens each character to two bytes in the order asked for. It handles ASCII and the two-byte
// UTF-8 sequences that begin with 0xC3, which is all these feeds hold. Any other sequence would be
// widened byte by byte into wrong characters.
std::string utf16(const std::string& ascii_or_utf8, bool big_endian, bool bom) {
  std::string out = bom ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
  for (std::size_t i = 0; i < ascii_or_utf8.size(); ++i) {
    unsigned c = static_cast<unsigned char>(ascii_or_utf8[i]);
    // For ü the bytes are C3 BC: BC & 3F is 3C, and with C0 that gives FC, its code point. The ++i
    // steps over the second byte so that it is not written again.
    if (c == 0xC3) c = 0xC0 | (static_cast<unsigned char>(ascii_or_utf8[++i]) & 0x3F);  // the one ü
    char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    // The braces make a string of exactly these two characters, one of which is zero for ASCII.
    // Parentheses would mean a count and a fill character.
    out += big_endian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

// The same name in nine wrappings must come out as the same author, with Ü as byte 0x9A of code
// page 437. A declaration that contradicts the bytes costs a warning but not the import, and the
// bytes are believed.
TEST(OnixEncoding, DeclaredEncodingsAreHonouredAndLiesReported) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t encoding_warnings;
  };
  const std::string utf8 = kung_feed(" encoding=\"UTF-8\"", "K\xC3\xBCng");
  const Case cases[] = {
      {"UTF-8", utf8, 0},
      {"no declaration", kung_feed("", "K\xC3\xBCng"), 0},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, 0},
      {"ISO-8859-1", kung_feed(" encoding=\"ISO-8859-1\"", "K\xFCng"), 0},
      {"UTF-16LE with a mark", utf16(kung_feed(" encoding=\"UTF-16\"", "K\xC3\xBCng"), false, true), 0},
      {"UTF-16BE without a mark", utf16(kung_feed(" encoding=\"UTF-16\"", "K\xC3\xBCng"), true, false), 0},
      {"UTF-8 bytes declared ISO-8859-1", kung_feed(" encoding=\"ISO-8859-1\"", "K\xC3\xBCng"), 1},
      {"Latin-1 bytes declared UTF-8", kung_feed(" encoding=\"UTF-8\"", "K\xFCng"), 1},
      {"UTF-16 declared UTF-8", utf16(utf8, false, true), 1},
  };
  for (const auto& c : cases) {
    Imported r = import(c.bytes);
    ASSERT_TRUE(r.ok) << c.what << ": " << r.report.error;
    ASSERT_EQ(r.books.size(), 1u) << c.what;
    EXPECT_EQ(r.books[0].authors, (std::vector<std::string>{"K\x9ANG"})) << c.what;
    EXPECT_EQ(r.report.count(BuildWarning::Encoding), c.encoding_warnings) << c.what;
  }
}

TEST(OnixEncoding, WhatCannotBeReadStopsTheImport) {
  Imported unknown = import(kung_feed(" encoding=\"EBCDIC-CP-US\"", "Kung"));
  EXPECT_FALSE(unknown.ok);
  EXPECT_NE(unknown.report.error.find("EBCDIC"), std::string::npos);
  Imported broken = import("<?xml version=\"1.0\"?>\n<ONIXMessage>\n<Product>\n</ONIXMessage>\n");
  EXPECT_FALSE(broken.ok);
  EXPECT_NE(broken.report.error.find("line 4"), std::string::npos) << broken.report.error;
  Imported fragment = import("<Collection><CollectionType>10</CollectionType></Collection>");
  EXPECT_FALSE(fragment.ok);
  EXPECT_NE(fragment.report.error.find("not an ONIX message"), std::string::npos);
}

// The line an error names, past many products and across the blocks the feed is read in
// (each product here is three lines, 3,000 of them about 600 KB).
TEST(OnixEncoding, ErrorsNameTheirLineFarIntoALongFeed) {
  const int products = 3000;
  std::string feed = "<ONIXMessage>\n";
  for (int i = 0; i < products; ++i)
    feed += "<Product>\n<ProductIdentifier><ProductIDType>02</ProductIDType><IDValue>0306406152</IDValue>"
            "</ProductIdentifier><RecordReference>" + std::string(90, 'r') + "</RecordReference>\n</Product>\n";
  const int next = 2 + 3 * products;  // the line after the last product
  struct Case {
    const char* tail;
    int line;
    const char* what;
  };
  // A wrong end tag is reported where it stands, but an element left open is reported where it
  // begins, so the second case names the line of Product. The last case has no tag to point at:
  // two line ends after 9002 give 9004.
  const Case cases[] = {
      {"<Foo>\n</Bar>\n</ONIXMessage>\n", next + 1, "end tag </Bar> closes <Foo>"},
      {"\n<Product>\n<Title>", next + 1, "the element that begins here is not closed"},
      {"<Product>\n<Title a=>\n</Product>\n</ONIXMessage>\n", next + 1, "not well-formed XML"},
      {"\n\n", next + 2, "<ONIXMessage> is not closed"},  // counted to the end of the feed
  };
  for (const auto& c : cases) {
    Imported r = import(feed + c.tail);
    EXPECT_FALSE(r.ok) << c.tail;
    // The colon closes the number, so a longer one that merely begins with the same digits does
    // not match.
    EXPECT_NE(r.report.error.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.report.error;
    EXPECT_NE(r.report.error.find(c.what), std::string::npos) << r.report.error;
  }
}

}  // namespace

namespace {

// A date of another role comes first, in 1999, so a reader that takes the first date it meets
// gives the wrong year.
std::string dated(const std::string& date) {
  return "<ONIXMessage release=\"3.0\"><Product><ProductIdentifier><ProductIDType>02</ProductIDType><IDValue>0306406152"
         "</IDValue></ProductIdentifier><PublishingDetail><PublishingDate><PublishingDateRole>19</PublishingDateRole>"
         "<Date>19990101</Date></PublishingDate><PublishingDate><PublishingDateRole>01</PublishingDateRole><Date>" +
         date + "</Date></PublishingDate></PublishingDetail></Product></ONIXMessage>";
}

TEST(Onix30, PublicationDatesInTheirFormats) {
  struct Case {
    const char* date;
    const char* year;
    const char* month;
  };
  // A time and zone after the date are ignored, and a month of 00 counts as not given. Text that
  // is no date at all is kept whole as the year.
  const Case cases[] = {{"1994", "1994", ""},
                        {"199403", "1994", "03"},
                        {"19940315", "1994", "03"},
                        {"1994-03-15", "1994", "03"},
                        {"19940315T101500+0100", "1994", "03"},
                        {"199400", "1994", ""},
                        {"spring", "spring", ""}};
  for (const auto& c : cases) {
    Imported r = import(dated(c.date));
    ASSERT_EQ(r.books.size(), 1u) << c.date;
    EXPECT_EQ(r.books[0].year, c.year) << c.date;
    EXPECT_EQ(r.books[0].month, c.month) << c.date;
  }
}

// Code that called itself once for each level would need 200,000 frames here. The import must
// succeed and lose just the deep text.
TEST(OnixRobustness, DeeplyNestedMarkupIsReadWithoutExhaustingTheStack) {
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<i>";
  deep += "deep";
  for (int i = 0; i < 200000; ++i) deep += "</i>";
  Imported r = import(
      "<ONIXMessage><Product><ProductIdentifier><ProductIDType>02</ProductIDType><IDValue>0306406152"
      "</IDValue></ProductIdentifier><OtherText><TextTypeCode>01</TextTypeCode><Text>shallow " +
      deep + "</Text></OtherText></Product></ONIXMessage>");
  ASSERT_TRUE(r.ok) << r.report.error;
  ASSERT_EQ(r.books.size(), 1u);
  EXPECT_EQ(r.books[0].synopsis, "shallow");  // what lies past the nesting bound is dropped, and said
  ASSERT_EQ(r.report.count(BuildWarning::TextLeftOut), 1u);
  EXPECT_NE(r.report.warnings[static_cast<int>(BuildWarning::TextLeftOut)][0].find("product 1"), std::string::npos);
}

// Around the nesting bound: a text 64 elements deep inside the synopsis is still read,
// one 66 deep is left out and said; an element looked for anywhere in the product (its
// publisher) is found down to 65 levels below it and not at 66.
TEST(OnixRobustness, NestingBoundsHoldAtTheirEdges) {
  struct Case {
    // The depth of the i elements. The w elements number one fewer, because PublisherName adds the
    // last level itself: 65 gives 64 wrappers and a name 65 levels below the product.
    int levels;
    const char* synopsis;  // nullptr: not looked at
    std::size_t left_out;
    const char* publisher;
  };
  const Case cases[] = {{64, "shallow deep", 0, "Nested"}, {65, nullptr, 0, "Nested"}, {66, "shallow", 1, ""}};
  // Wraps inside in the given number of equal elements, opening tags first and then as many
  // closing ones.
  auto nested = [](const char* tag, int levels, const std::string& inside) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += std::string("<") + tag + ">";
    s += inside;
    for (int i = 0; i < levels; ++i) s += std::string("</") + tag + ">";
    return s;
  };
  for (const auto& c : cases) {
    Imported r = import(
        "<ONIXMessage><Product><ProductIdentifier><ProductIDType>02</ProductIDType><IDValue>0306406152"
        "</IDValue></ProductIdentifier><OtherText><TextTypeCode>01</TextTypeCode><Text>shallow " +
        nested("i", c.levels, "deep") + "</Text></OtherText>" +
        nested("w", c.levels - 1, "<PublisherName>Nested</PublisherName>") + "</Product></ONIXMessage>");
    ASSERT_EQ(r.books.size(), 1u) << c.levels;
    // A std::string must not be compared with a null pointer, so the case without an expected
    // synopsis skips both checks on the text.
    if (c.synopsis) {
      EXPECT_EQ(r.books[0].synopsis, c.synopsis) << c.levels;
      EXPECT_EQ(r.report.count(BuildWarning::TextLeftOut), c.left_out) << c.levels;
    }
    EXPECT_EQ(r.books[0].publisher, c.publisher) << c.levels;
  }
}

}  // namespace
