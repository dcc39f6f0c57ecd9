// How real feeds write prices, names, pages, editions and texts, and what the build makes
// of each, counted for the summary.
#include <gtest/gtest.h>

#include "build_summary.h"
#include "onix_import.h"

namespace {

// The result of one import. ok is what import_onix returned, and books and report are filled by it
// through references. The subject list it also fills is dropped, since no test here looks at it.
struct Imported {
  bool ok;
  std::vector<CatalogueBook> books;
  BuildReport report;
};

// One 2.1 product holding body, in a message whose header holds header.
Imported import_product(const std::string& body, const OnixOptions& options = {}, const std::string& header = "") {
  // The product carries the same ISBN whatever body holds, so a test can leave the identifier out
  // and still get a book. The record reference r1 is fixed too, and the summary test looks for it
  // in the message.
  std::string feed = "<ONIXMessage><Header>" + header +
                     "</Header><Product><RecordReference>r1</RecordReference><ProductIdentifier><ProductIDType>02"
                     "</ProductIDType><IDValue>0306406152</IDValue></ProductIdentifier>" +
                     body + "</Product></ONIXMessage>";
  Imported r;
  std::vector<CatalogueSubject> subjects;
  r.ok = import_onix(feed, "feed.xml", r.books, subjects, r.report, options);
  return r;
}

// One price in a SupplyDetail of its own, so two results added together make a product with two
// supply details. An empty currency leaves the CurrencyCode element out altogether, which is what
// makes the importer look to the header and the options.
std::string price(const char* amount, const char* currency) {
  std::string p = std::string("<Price><PriceAmount>") + amount + "</PriceAmount>";
  if (*currency) p += std::string("<CurrencyCode>") + currency + "</CurrencyCode>";
  return "<SupplyDetail>" + p + "</Price></SupplyDetail>";
}

TEST(OnixPrices, EachPriceGoesToItsFieldOrIsReportedWithWhy) {
  struct Case {
    std::string body, header, default_currency, dollar;
    const char *gbp, *usd;
    // The number of prices in the body that reach no field. The warning is given once for a book,
    // not once for a price, so the check below turns 2 into 1.
    std::size_t not_used;
  } cases[] = {
      // no currency anywhere: no price, and the build says why
      {price("12.95", ""), "", "", "", "", "", 1},
      {price("12.95", ""), "<DefaultCurrencyCode>GBP</DefaultCurrencyCode>", "", "", "12.95", "", 0},
      {price("12.95", ""), "", "GBP", "", "12.95", "", 0},
      // the feed's own header wins over the option, which only fills what it leaves out
      {price("12.95", ""), "<DefaultCurrencyCode>USD</DefaultCurrencyCode>", "GBP", "", "", "12.95", 0},
      // dollar currencies the disc has no field for, unless the publisher names one
      {price("29.99", "AUD") + price("34.99", "NZD"), "", "", "", "", "", 2},
      {price("29.99", "AUD") + price("34.99", "NZD"), "", "", "AUD", "", "29.99", 1},
      {price("29.99", "AUD") + price("19.99", "USD"), "", "", "AUD", "", "29.99", 1},
  };
  for (const auto& c : cases) {
    OnixOptions options;
    options.default_currency = c.default_currency;
    options.dollar_currency = c.dollar;
    Imported r = import_product(c.body, options, c.header);
    ASSERT_TRUE(r.ok) << r.report.error;
    ASSERT_EQ(r.books.size(), 1u);
    // The trace tells which case failed, since the loop runs them all under one test name.
    SCOPED_TRACE(c.body + " " + c.header + " " + c.default_currency + " " + c.dollar);
    EXPECT_EQ(r.books[0].price_gbp, c.gbp);
    EXPECT_EQ(r.books[0].price_usd, c.usd);
    EXPECT_EQ(r.report.count(BuildWarning::PriceNotUsed), c.not_used ? 1u : 0u);
    // gbp and usd are empty strings, not null, where no price is expected, so their first
    // character tells whether the book is priced. A book with either field filled must not be
    // tallied as unpriced.
    bool priced = *c.gbp || *c.usd;
    EXPECT_EQ(r.report.tallied("prices", "books without a price"), priced ? 0u : 1u);
  }
}

// Neither price can be used under the default options, and for different reasons, so the summary
// has to show one count for each reason, the option that would settle each, and a line naming the
// product with both amounts.
TEST(OnixPrices, TheSummaryCountsWhatWasNotUsedAndSaysHowToChoose) {
  Imported r = import_product(price("12.95", "") + price("29.99", "AUD"));
  std::string summary = build_summary(r.report, 5);
  EXPECT_NE(summary.find("prices: 1 book without a price"), std::string::npos) << summary;
  EXPECT_NE(summary.find("prices not used: 1 without a currency, 1 in AUD"), std::string::npos) << summary;
  EXPECT_NE(summary.find("--default-currency CODE"), std::string::npos) << summary;
  EXPECT_NE(summary.find("--dollar-prices AUD"), std::string::npos) << summary;
  EXPECT_NE(summary.find("feed.xml product 1 (record r1) (ISBN 0306406152): 12.95 without a currency, 29.99 AUD"),
            std::string::npos)
      << summary;
}

// Checks the name as it is written to the book and also the wording of the tally that says how it
// was read. That wording is compared whole, so a changed phrase in the importer must be changed
// here too.
TEST(OnixNames, TitlesAreDroppedAndEachFormReadTheWayItIsWritten) {
  struct Case {
    const char* contributor;
    const char* author;
    const char* how;
  } cases[] = {
      {"<PersonNameInverted>Professor B. Graham</PersonNameInverted>", "GRAHAM B.",
       "inverted without a comma, read given names first, a title dropped"},
      {"<PersonNameInverted>Graham, Prof. Brian</PersonNameInverted>", "GRAHAM B.",
       "inverted with a comma, a title dropped"},
      {"<PersonNameInverted>B. Graham</PersonNameInverted>", "GRAHAM B.",
       "inverted without a comma, read given names first"},
      {"<PersonNameInverted>Nikakis K.S.</PersonNameInverted>", "NIKAKIS K.S.",
       "inverted without a comma, read surname first"},
      {"<PersonNameInverted>van Dijk Jan</PersonNameInverted>", "VAN DIJK J.",
       "inverted without a comma, read surname first"},
      // neither initials nor a title tell: taken as the element says, and counted
      {"<PersonNameInverted>Brodie Andrew</PersonNameInverted>", "BRODIE A.",
       "inverted without a comma and nothing to tell its order, read surname first"},
      {"<PersonName>Dr Jane Smith</PersonName>", "SMITH J.", "from PersonName, a title dropped"},
      {"<NamesBeforeKey>Sir Terry</NamesBeforeKey><KeyNames>Pratchett</KeyNames>", "PRATCHETT T.",
       "from KeyNames and NamesBeforeKey, a title dropped"},
      // PersonName is surer than an inverted name without a comma
      {"<PersonNameInverted>Dexter Alison</PersonNameInverted><PersonName>Alison Dexter</PersonName>", "DEXTER A.",
       "from PersonName"},
      {"<KeyNames>Dame</KeyNames>", "DAME", "from KeyNames alone"},
  };
  for (const auto& c : cases) {
    Imported r = import_product(std::string("<Contributor>") + c.contributor + "</Contributor>");
    ASSERT_EQ(r.books.size(), 1u) << c.contributor;
    // The whole vector is compared, so a contributor given in two forms, as Alison Dexter is, must
    // still make one author. The last case shows that Dame is kept when it is the only name there
    // is.
    EXPECT_EQ(r.books[0].authors, std::vector<std::string>{c.author}) << c.contributor;
    EXPECT_EQ(r.report.tallied("names", c.how), 1u) << c.contributor;
  }
}

// Where a feed gives a value twice, the plainer element wins: 200 from NumberOfPages over 190 from
// PagesArabic, and 4 from EditionNumber over the 2 in "2nd ed.". Ordinals are read as digits or
// words, so "Third edition, revised" gives 3.
TEST(OnixPagesAndEditions, AreTakenFromWhereverTheFeedGivesThem) {
  struct Case {
    const char* body;
    const char *pages, *edition;
    // Where the value came from, as tallied. A missing value has its own line, so each product
    // adds one to some line of both tallies.
    const char *pages_from, *edition_from;
  } cases[] = {
      {"<PagesArabic>349</PagesArabic><EditionStatement>1st ed. 2022</EditionStatement>", "349", "1",
       "from PagesArabic", "from EditionStatement"},
      {"<NumberOfPages>200</NumberOfPages><PagesArabic>190</PagesArabic><EditionNumber>4</EditionNumber>"
       "<EditionStatement>2nd ed.</EditionStatement>",
       "200", "4", "from NumberOfPages", "from EditionNumber"},
      {"<Extent><ExtentType>00</ExtentType><ExtentValue>128</ExtentValue><ExtentUnit>03</ExtentUnit></Extent>"
       "<EditionStatement>Third edition, revised</EditionStatement>",
       "128", "3", "from Extent of type 00", "from EditionStatement"},
      {"<EditionStatement>2nd ed.</EditionStatement>", "", "2", "not given", "from EditionStatement"},
      {"<EditionStatement>Revised edition</EditionStatement>", "", "", "not given",
       "EditionStatement without an ordinal (not stated)"},
  };
  for (const auto& c : cases) {
    Imported r = import_product(c.body);
    ASSERT_EQ(r.books.size(), 1u) << c.body;
    EXPECT_EQ(r.books[0].pages, c.pages) << c.body;
    EXPECT_EQ(r.books[0].edition, c.edition) << c.body;
    EXPECT_EQ(r.report.tallied("pages", c.pages_from), 1u) << c.body;
    EXPECT_EQ(r.report.tallied("editions", c.edition_from), 1u) << c.body;
  }
}

TEST(OnixTexts, TypesNotTakenAreCountedAndCanBeChosen) {
  const std::string texts =
      "<OtherText><TextTypeCode>07</TextTypeCode><Text>A review.</Text></OtherText>"
      "<OtherText><TextTypeCode>07</TextTypeCode><Text>Another.</Text></OtherText>";
  // With default options type 07 is not taken. The tally counts texts and not products, hence 2
  // from a single book.
  Imported r = import_product(texts);
  ASSERT_EQ(r.books.size(), 1u);
  EXPECT_EQ(r.books[0].synopsis, "");
  EXPECT_EQ(r.report.tallied("texts of types not taken for a synopsis", "of type 07"), 2u);
  EXPECT_NE(build_summary(r.report, 5).find("--synopsis-types 01,03,02,TYPE"), std::string::npos);

  OnixOptions chosen;
  // The list replaces the default one. The feed has no text of type 01, so the first of type 07 is
  // used, and the second is no longer tallied as not taken because its type now is.
  chosen.synopsis_types = {"01", "07"};
  r = import_product(texts, chosen);
  EXPECT_EQ(r.books[0].synopsis, "A review.");
  EXPECT_EQ(r.report.tallied("texts of types not taken for a synopsis", "of type 07"), 0u);
}

// The entities are escaped twice in the feed, so the XML parser leaves &xxe; and &amp; in the
// text, and the importer decodes once more. That turns &amp; into a plain ampersand, while &xxe;
// has no meaning to it and stays as written, with a warning.
TEST(OnixTexts, EntitiesNobodyDefinesAreKeptAndReported) {
  Imported r =
      import_product("<Title><TitleType>01</TitleType><TitleText>XXE &amp;xxe; END &amp;amp; more</TitleText></Title>");
  ASSERT_EQ(r.books.size(), 1u);
  EXPECT_EQ(r.books[0].title, "XXE &xxe; END & more");
  ASSERT_EQ(r.report.count(BuildWarning::TextLeftOut), 1u);
  // Warnings are kept in one list for each kind, indexed by the enum's value. The count asserted
  // above makes sure that there is a first message to read.
  const std::string& message = r.report.warnings[static_cast<int>(BuildWarning::TextLeftOut)][0];
  EXPECT_NE(message.find("product 1"), std::string::npos) << message;
  EXPECT_NE(message.find("&xxe;"), std::string::npos) << message;
}

}  // namespace
