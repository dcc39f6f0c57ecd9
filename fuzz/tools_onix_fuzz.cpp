// The disc builder's ONIX reader (2.1 and 3.0, reference and short tags, the encodings
// it recognises): the input is one feed, read as `shelfdex-disc build --onix` reads
// it, given twice as two feeds of one build would be, and its books written into a disc
// that check must find sound. The feed's text as the XML parser gets it must be UTF-8.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "build_summary.h"
#include "cp437.h"
#include "feed_encoding.h"
#include "feed_kind.h"
#include "onix_import.h"
#include "tools_build_fuzz.h"

namespace {

// Reference tags. The contributors come out of order, sequence 2 before 1 and then two without a
// number, and one price has no currency of its own beside the header's default. "&amp;ndash;" is
// still "&ndash;" after the XML parser has decoded it once, and the CDATA section likewise
// delivers its tags and entities as plain text.
const char* const FEED_21 = R"(<?xml version="1.0" encoding="UTF-8"?>
<ONIXMessage><Header><DefaultCurrencyCode>EUR</DefaultCurrencyCode></Header>
<Product><RecordReference>r1</RecordReference><NotificationType>03</NotificationType>
<ProductIdentifier><ProductIDType>15</ProductIDType><IDValue>9780306406157</IDValue></ProductIdentifier>
<ProductForm>BB</ProductForm>
<Title><TitleType>01</TitleType><TitlePrefix>The</TitlePrefix><TitleWithoutPrefix>Loop</TitleWithoutPrefix>
<Subtitle>A &amp;ndash; B</Subtitle></Title><Series><TitleOfSeries>Library</TitleOfSeries></Series>
<Contributor><SequenceNumber>2</SequenceNumber><PersonNameInverted>Morton Kate</PersonNameInverted></Contributor>
<Contributor><SequenceNumber>1</SequenceNumber><NamesBeforeKey>Jan</NamesBeforeKey><PrefixToKey>van der</PrefixToKey>
<KeyNames>Berg</KeyNames></Contributor><Contributor><PersonName>Ursula K. Le Guin</PersonName></Contributor>
<Contributor><CorporateName>Velkenbrook</CorporateName></Contributor>
<EditionNumber>2</EditionNumber><NumberOfPages>684</NumberOfPages><NumberOfIllustrations>4</NumberOfIllustrations>
<BICMainSubject>FIC000000</BICMainSubject><MainSubject><MainSubjectSchemeIdentifier>01</MainSubjectSchemeIdentifier>
<SubjectCode>005.1</SubjectCode></MainSubject><AudienceCode>06</AudienceCode>
<OtherText><TextTypeCode>01</TextTypeCode><Text><![CDATA[<p>From the <b>loop</b> &ldquo;x&rdquo;</p><!-- c -->&#x263A;]]></Text></OtherText>
<PublicationDate>1994-03-15T10:00</PublicationDate>
<SupplyDetail><Price><PriceAmount>20.00</PriceAmount></Price>
<Price><PriceAmount>27.95</PriceAmount><CurrencyCode>GBP</CurrencyCode></Price></SupplyDetail></Product>
<Product><NotificationType>05</NotificationType></Product>
<Product><ISBN>979-10-90636-07-1</ISBN></Product>
</ONIXMessage>
)";

// Short tags, all under the namespace prefix "o:", with no encoding declared. The title
// "Ma&amp;amp;Pa" is "Ma&amp;Pa" after one decoding, and the accented letters are written as
// decimal and hexadecimal references. The date has six digits, where the other feed has a full
// date with a time.
const char* const FEED_30 = R"(<?xml version="1.0"?>
<o:ONIXmessage xmlns:o="http://ns.editeur.org/onix/3.0/short" release="3.0"><o:header><o:x310>USD</o:x310></o:header>
<o:product><o:a001>p</o:a001><o:productidentifier><o:b221>03</o:b221><o:b244>0123456789012</o:b244></o:productidentifier>
<o:productidentifier><o:b221>02</o:b221><o:b244>020161622X</o:b244></o:productidentifier>
<o:descriptivedetail><o:b012>DB</o:b012><o:collection><o:titledetail><o:titleelement><o:x409>02</o:x409>
<o:b203>Set</o:b203></o:titleelement></o:titledetail></o:collection>
<o:titledetail><o:b202>01</o:b202><o:titleelement><o:x409>01</o:x409><o:b203>Ma&amp;amp;Pa</o:b203>
<o:b029>Sub</o:b029></o:titleelement></o:titledetail>
<o:contributor><o:b034>1</o:b034><o:b039>Pierre</o:b039><o:b040>Grandpr&#233;</o:b040></o:contributor>
<o:extent><o:b218>08</o:b218><o:b219>320</o:b219><o:b220>03</o:b220></o:extent>
<o:subject><o:x425/><o:b067>93</o:b067><o:b069>UMX</o:b069></o:subject><o:subject><o:b067>10</o:b067><o:b069>COM051000</o:b069></o:subject>
<o:audience><o:b204>01</o:b204><o:b206>05</o:b206></o:audience></o:descriptivedetail>
<o:collateraldetail><o:textcontent><o:x426>03</o:x426><o:d104>Caf&#xE9; <o:p>x</o:p></o:d104></o:textcontent></o:collateraldetail>
<o:publishingdetail><o:publishingdate><o:x448>01</o:x448><o:b306>199312</o:b306></o:publishingdate></o:publishingdetail>
<o:productsupply><o:supplydetail><o:price><o:j151>9.99</o:j151></o:price></o:supplydetail></o:productsupply>
</o:product></o:ONIXmessage>
)";

// Each character is followed by a zero byte, so "<P" becomes 3C 00 50 00. That is right for ASCII
// only, as the high byte is always zero.
std::string utf16le(const std::string& ascii, bool bom) {
  std::string out = bom ? "\xFF\xFE" : "";
  for (char c : ascii) out += c, out += '\0';
  return out;
}

std::vector<std::string> seeds() {
  // Bytes 93 and 94 are control codes in the declared ISO-8859-1 but curly quotes in windows-1252.
  // The date's month is 00.
  const std::string latin1 =
      "<?xml version='1.0' encoding='ISO-8859-1'?><Product><ISBN>0306406152</ISBN>"
      "<DistinctiveTitle>Caf\xE9 \x93quoted\x94</DistinctiveTitle><PublicationDate>199400</PublicationDate></Product>";
  const std::string small = "<Product><EAN13>9780306406157</EAN13><DistinctiveTitle>T</DistinctiveTitle></Product>";
  // The two UTF-16 seeds differ in what gives them away: the first has a byte order mark and no
  // XML declaration, the second a declaration and no mark. In the last seed a UTF-8 mark
  // contradicts the declared windows-1252.
  return {FEED_21,
          FEED_30,
          latin1,
          utf16le(small, true),
          utf16le("<?xml version=\"1.0\"?>" + small, false),
          "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + small};
}

// The feed's bytes in reads of at most step bytes, as a file arrives in blocks.
class SmallReads : public FeedBytes {
 public:
  // Keeps a reference, so bytes must outlive this object. step must be at least 1, or read would
  // return 0 from the start, just as at the end of the data.
  SmallReads(const std::string& bytes, std::size_t step) : bytes_(bytes), step_(step) {}
  std::size_t read(char* out, std::size_t n) override {
    // at_ never passes the size, so the subtraction cannot wrap. Ten bytes with a step of 4 and a
    // large n arrive as 4, 4, 2 and then 0.
    std::size_t k = std::min({n, step_, bytes_.size() - at_});
    std::memcpy(out, bytes_.data() + at_, k);
    at_ += k;
    return k;
  }
  bool rewind() override {
    at_ = 0;
    return true;
  }

 private:
  const std::string& bytes_;
  std::size_t step_, at_ = 0;
};

// Read in small blocks, the feed must give what it gives read whole.
void check_blocks(const std::string& bytes, const std::vector<CatalogueBook>& whole, const BuildReport& whole_report,
                  std::size_t step) {
  // A fresh report and fresh lists, so the comparison holds only while the caller's hold the
  // result of a single reading.
  BuildReport report;
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  SmallReads source(bytes, step);
  BooksInList list(books);
  bool ok = import_onix_feed(source, "feed.xml", list, subjects, report);
  // The whole reading's success is not passed in; an empty error stands for it. Both readings must
  // succeed, or both fail with the same message.
  if (ok != whole_report.error.empty() || report.error != whole_report.error)
    fuzzing::finding("read in blocks of " + std::to_string(step) + " the feed stops otherwise: '" + report.error +
                     "' / '" + whole_report.error + "'");
  // Equal sizes are needed before the loop below may index whole by the positions of books.
  if (books.size() != whole.size() || report.warning_total() != whole_report.warning_total())
    fuzzing::finding("read in blocks of " + std::to_string(step) + " the feed gives other books or warnings");
  for (std::size_t i = 0; i < books.size(); ++i)
    if (books[i].isbn != whole[i].isbn || books[i].title != whole[i].title || books[i].synopsis != whole[i].synopsis)
      fuzzing::finding("read in blocks the feed gives book " + std::to_string(i) + " otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzzing::FEED_INPUT_MAX) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  feed_kind_problem("feed.xml", bytes, FeedKind::Xml);
  FeedText feed = feed_to_utf8(bytes);
  // Stays zero unless the decoder meets bytes that are not UTF-8. It counts as a finding only when
  // the conversion claimed success.
  std::size_t bad = 0;
  utf8_decode(feed.utf8, &bad);
  if (feed.ok && bad) fuzzing::finding("the feed's text as " + feed.read_as + " is not UTF-8");

  BuildReport report;
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  // The lists and the report live outside the loop, so the second pass adds to what the first
  // left, and the checks after it judge both passes together.
  for (int pass = 0; pass < 2; ++pass) {
    bool ok = import_onix(bytes, "feed.xml", books, subjects, report);
    // Only after the first pass, while books and report hold one reading, and before the test of
    // ok, so that a failing feed is compared too. The input's last byte picks the step, from 1 to
    // 61: a final newline (10) gives 11, and an empty input gives 1.
    if (pass == 0) check_blocks(bytes, books, report, 1 + (size ? data[size - 1] : 0) % 61);
    if (!ok) {
      if (report.error.empty()) fuzzing::finding("the import failed without saying why");
      return 0;
    }
  }
  fuzzing::check_import(books, report);
  // insert reports false for a code already present, so a second pass that listed its subjects
  // again would be caught here. The filled set then serves the loop over the books.
  std::set<std::string> codes;
  for (const auto& s : subjects)
    if (!codes.insert(s.code).second) fuzzing::finding("subject " + s.code + " listed twice");
  for (const auto& b : books)
    if (!codes.count(b.subject)) fuzzing::finding("a book's subject " + b.subject + " is not listed");
  // Comes after the subject checks, so a book without a listed subject is reported as the
  // importer's finding before the writer sees it.
  fuzzing::write_and_check(books, subjects, report);
  build_summary(report, 5);
  return 0;
}
