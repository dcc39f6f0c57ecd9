// ONIX for Books, 2.1 and 3.0: one Product is one record. In 2.1 the descriptive
// elements sit in the Product itself, in 3.0 in its blocks (DescriptiveDetail,
// CollateralDetail, PublishingDetail, ProductSupply); the reader looks in both places.
#include "onix_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>

#include "cp437.h"
#include "feed_encoding.h"
#include "html_text.h"
#include "import_common.h"
#include "isbn.h"
#include "onix_names.h"
#include "onix_stream.h"
#include "onix_subjects.h"
#include "onix_tags.h"

namespace {

constexpr double DEM_PER_EUR = 1.95583;  // the fixed conversion rate of 1999

// Product form (code list 150) as the record's cover code.
std::string cover_of(const std::string& form) {
  // clang-format off
  static const std::map<std::string, std::string> FORMS = {
      {"BA", "BOOK"},  {"BB", "HBK"},   {"BC", "PBK"},   {"BD", "LOOSE"}, {"BE", "SPIRAL"}, {"BF", "PAMPH"},
      {"BG", "LEATH"}, {"BH", "BOARD"}, {"BI", "RAG"},   {"BJ", "BATH"},  {"AA", "AUDIO"},  {"AB", "CASS"},
      {"AC", "CDAUD"}, {"AJ", "AUDIO"}, {"AN", "AUDIO"}, {"DA", "DISK"},  {"DB", "CDROM"},  {"DI", "DVD"},
      {"EA", "EBOOK"}, {"EB", "EBOOK"}, {"EC", "EBOOK"}, {"ED", "EBOOK"}, {"DG", "EBOOK"},  {"VI", "VIDEO"},
      {"SA", "SET"},   {"PB", "CAL"},   {"PC", "CARDS"}, {"CA", "MAP"},   {"ZE", "GAME"},   {"ZJ", "PUZZLE"},
  };
  // clang-format on
  auto it = FORMS.find(form);
  // A form without an entry is passed on as its own code, and an empty form stays empty.
  return it != FORMS.end() ? it->second : form;
}

// Audience (code list 28) as the record's level.
std::string level_of(const std::string& code) {
  // The empty first entry lets the code serve as the index: "05" gives "College/higher education".
  static const char* const LEVELS[] = {"",
                                       "General/trade",
                                       "Children/juvenile",
                                       "Young adult",
                                       "Primary and secondary education",
                                       "College/higher education",
                                       "Professional and scholarly",
                                       "English language teaching",
                                       "Adult education",
                                       "Second language teaching"};
  // atoi gives 0 for empty or non-numeric text, which the range test below turns into no level.
  int n = std::atoi(code.c_str());
  return n >= 1 && n <= 9 ? LEVELS[n] : "";
}

// Reads one indexed Product into a CatalogueBook. A reader serves a single product: read() extends
// label_ with the ISBN, and the tree, options and report are held by reference, so they must
// outlive it.
class ProductReader {
 public:
  ProductReader(const OnixTree& product, std::string label, std::string header_currency, const OnixOptions& options,
                BuildReport& report)
      : tree_(product),
        p_(product.root()),
        label_(std::move(label)),
        header_currency_(std::move(header_currency)),
        options_(options),
        report_(report) {
    // Without a DescriptiveDetail d_ is the Product itself, so one lookup through d_ serves both
    // releases.
    OnixElement dd = p_.child("DescriptiveDetail");
    d_ = dd ? dd : p_;
  }

  // False (counted as skipped) when the product cannot become a book.
  bool read(CatalogueBook& b, std::vector<CatalogueSubject>& subjects, std::set<std::string>& subject_codes) {
    // Tested before the ISBN, so that a deletion notice is skipped for this reason and not for a
    // bad or absent number.
    if (p_.text_is("NotificationType", "05")) {
      import_skip(report_, label_, "a deletion notice, not a product to list");
      return false;
    }
    // The ISBN comes first because a product without a usable one is dropped, and because the
    // messages about later fields name it.
    if (!isbn(b.isbn)) return false;
    // Taken before the ISBN is added to the label, so source holds the plain product label.
    b.source = label_;
    label_ += " (ISBN " + b.isbn + ")";
    b.publisher = first_text("PublisherName");
    b.imprint = first_text("ImprintName");
    b.title = text(title(), "title");
    b.series = text(series(), "series");
    for (const auto& name : contributors()) b.authors.push_back(import_text(name, label_, "author", report_));
    edition(b.edition);
    b.cover = text(cover_of(d_.text("ProductForm")), "cover");
    pages(b.pages);
    b.illustrations = text(illustrations(), "illustrations");
    b.level = text(level_of(audience()), "level");
    b.synopsis = text(description(), "synopsis");
    date(b.year, b.month);
    prices(b);
    if (std::size_t deep = tree_.texts_too_deep())
      report_.warn(BuildWarning::TextLeftOut, label_ + ": " + std::to_string(deep) + " text" + (deep == 1 ? "" : "s") +
                                                  " nested deeper than the reader descends, left out");
    const SubjectCode& s = subject();
    b.subject = s.code;
    // insert reports true only for a code not seen before, so subjects gets each code once, even
    // across feeds: import_onix_feed fills the set from the subjects already listed.
    if (subject_codes.insert(s.code).second) subjects.push_back({s.code, s.name});
    return true;
  }

 private:
  // The first element of the name anywhere in the product, as CP437 (for the filters).
  std::string first_text(const char* element) {
    OnixElement found = p_.first_descendant(element);
    if (!found) return "";
    // Entities are decoded, but the text does not pass through text(), so no warning about unknown
    // entities comes from here.
    return cp437_from_utf8(html_decode_entities(found.own_text()));
  }

  std::string text(const std::string& utf8, const char* field) {
    std::string plain = html_to_text(utf8);
    // Checked after html_to_text, so that only what is left of the entities is reported.
    unknown_entities(plain, field);
    // A control character such as a newline, or any byte outside ASCII, sends the text through
    // import_text instead. Empty text passes here and is returned as it is.
    if (std::all_of(plain.begin(), plain.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
      return plain;  // printable ASCII is its own CP437
    return import_text(utf8_decode(plain), label_, field, report_);
  }

  // Only warns; the text itself is not changed. A text without unknown entities costs no message.
  void unknown_entities(const std::string& text, const char* field) {
    std::vector<std::string> unknown = html_unknown_entities(text);
    if (unknown.empty()) return;
    std::string list;
    for (const auto& e : unknown) list += (list.empty() ? "" : ", ") + e;
    report_.warn(BuildWarning::TextLeftOut, label_ + ": the " + field + " holds " + list +
                                                ", an entity neither XML nor HTML defines; kept as written");
  }

  bool isbn(std::string& isbn10) {
    // ISBN-10 first, then ISBN-13, then a GTIN-13 (which is an ISBN-13 when it begins 978/979).
    std::vector<std::string> found;
    // GTIN-13 values outside the ISBN ranges are kept only to be named in the skip message.
    std::string other_ids;
    // Appends the identifiers of one type in feed order. The order of the calls below is therefore
    // the order of preference.
    auto take = [&](const char* type) {
      for (const auto& id : p_.children("ProductIdentifier")) {
        if (!id.text_is("ProductIDType", type)) continue;
        std::string v = id.text("IDValue");
        // a GTIN-13 is an ISBN only in the 978 and 979 ranges
        if (std::string(type) == "03" && v.compare(0, 3, "978") != 0 && v.compare(0, 3, "979") != 0) {
          other_ids += (other_ids.empty() ? "" : ", ") + v;
          continue;
        }
        found.push_back(v);
      }
    };
    take("02");
    if (auto v = p_.text("ISBN"); !v.empty()) found.push_back(v);
    take("15");
    take("03");
    if (auto v = p_.text("EAN13"); !v.empty()) found.push_back(v);
    // These point into found, which must not grow from here on.
    const std::string* bad_check = nullptr;
    const std::string* has_979 = nullptr;
    for (const auto& v : found) {
      IsbnResult r = isbn_normalise(v);
      // The first valid number wins, so a faulty ISBN-10 does not spoil a product that also gives
      // a good ISBN-13.
      if (r.status == IsbnStatus::Ok) return isbn10 = r.isbn10, true;
      if (r.status == IsbnStatus::BadCheck && !bad_check) bad_check = &v;
      if (r.status == IsbnStatus::Prefix979 && !has_979) has_979 = &v;
    }
    // No candidate was valid, so import_isbn gets the most telling one: a wrong check digit before
    // a 979 number, and that before anything else. Its result decides whether the product is read.
    if (bad_check) return import_isbn(*bad_check, label_, report_, isbn10);
    if (has_979) return import_isbn(*has_979, label_, report_, isbn10);
    if (!found.empty()) return import_isbn(found.front(), label_, report_, isbn10);
    import_skip(report_, label_,
                other_ids.empty() ? "no ISBN among its product identifiers"
                                  : "no ISBN among its product identifiers (GTIN-13 " + other_ids + ")");
    return false;
  }

  static std::string title_of_element(const OnixElement& t) {
    std::string s = t.text("TitleText");
    // A complete TitleText wins; otherwise the parts are joined, so "The" and "Sea" give "The
    // Sea".
    if (s.empty()) {
      std::string prefix = t.text("TitlePrefix"), rest = t.text("TitleWithoutPrefix");
      s = prefix.empty() ? rest : prefix + " " + rest;
    }
    return s;
  }

  // Gives the first node whose field has the value, else the first node of all, else an empty
  // element. The value is thus a preference and not a condition.
  static OnixElement pick(const std::vector<OnixElement>& nodes, const char* field, const char* value) {
    for (const auto& n : nodes)
      if (n.text_is(field, value)) return n;
    return nodes.empty() ? OnixElement() : nodes.front();
  }

  std::string title() {
    std::string main, sub;
    // The branch is chosen by which element is present, not by what text it yields: an empty
    // TitleDetail does not fall through to Title.
    if (auto details = d_.children("TitleDetail"); !details.empty()) {
      // Two choices in one: the title of type 01 among the details, then the element of level 01
      // within it, each falling back to the first one there.
      OnixElement element =
          pick(pick(details, "TitleType", "01").children("TitleElement"), "TitleElementLevel", "01");
      main = title_of_element(element);
      sub = element.text("Subtitle");
    } else if (auto titles = p_.children("Title"); !titles.empty()) {
      OnixElement t = pick(titles, "TitleType", "01");
      main = title_of_element(t);
      sub = t.text("Subtitle");
    } else {
      main = p_.text("DistinctiveTitle");
      sub = p_.text("Subtitle");
    }
    // "Emma" with the subtitle "A Novel" gives "Emma: A Novel".
    return sub.empty() ? main : main + ": " + sub;
  }

  std::string series() {
    // Collections are tried first. Here pick may fall back to an element of another level, as
    // everything in a Collection is about the collection.
    for (const auto& c : d_.children("Collection"))
      for (const auto& td : c.children("TitleDetail")) {
        std::string s = title_of_element(pick(td.children("TitleElement"), "TitleElementLevel", "02"));
        if (!s.empty()) return s;
      }
    // In the product's own TitleDetail the level must match exactly, with no fallback, or the
    // book's own title could be taken for its series.
    for (const auto& td : d_.children("TitleDetail"))
      for (const auto& te : td.children("TitleElement"))
        if (te.text_is("TitleElementLevel", "02")) return title_of_element(te);
    // The 2.1 form comes last: TitleOfSeries if it has text, else the Title inside the Series.
    for (const auto& s : p_.children("Series")) {
      std::string t = s.text("TitleOfSeries");
      if (t.empty()) t = title_of_element(s.child("Title"));
      if (!t.empty()) return t;
    }
    return "";
  }

  std::vector<UText> contributors() {
    std::vector<OnixElement> list = d_.children("Contributor");
    // The sort is stable, so contributors with equal numbers keep the feed's order. A missing
    // SequenceNumber reads as 0 and goes before 1.
    std::stable_sort(list.begin(), list.end(), [](const OnixElement& a, const OnixElement& b) {
      return std::atoi(a.text("SequenceNumber").c_str()) < std::atoi(b.text("SequenceNumber").c_str());
    });
    std::vector<UText> names;
    for (const auto& c : list) {
      auto u = [&](const char* f) {
        std::string decoded = html_decode_entities(c.text(f));
        unknown_entities(decoded, "author");
        return utf8_decode(decoded);
      };
      std::string how;
      UText name = onix_contributor_name(u("KeyNames"), u("PrefixToKey"), u("NamesBeforeKey"), u("PersonNameInverted"),
                                         u("PersonName"), u("CorporateName"), how);
      // A contributor that yields no name is left out and not tallied either.
      if (name.empty()) continue;
      names.push_back(name);
      report_.tally("names", how);
    }
    return names;
  }

  void pages(std::string& out) {
    // The assignment in the condition fills out, and the first element with text ends the method;
    // only without either are the extents searched.
    for (const char* element : {"NumberOfPages", "PagesArabic"})
      if (!(out = p_.text(element)).empty()) return report_.tally("pages", std::string("from ") + element);
    std::vector<OnixElement> extents = d_.children("Extent");
    // The types form the outer loop, so their order counts before the feed's: an extent of type 00
    // wins even when one of type 08 stands ahead of it.
    for (const char* type : {"00", "08", "11", "10", "07", "05"})
      for (const auto& e : extents)
        if (e.text_is("ExtentType", type) && e.text_is("ExtentUnit", "03")) {
          out = e.text("ExtentValue");
          return report_.tally("pages", std::string("from Extent of type ") + type);
        }
    report_.tally("pages", "not given");
  }

  void edition(std::string& out) {
    // An EditionNumber settles it; the statement is read only when there is none.
    if (!(out = d_.text("EditionNumber")).empty()) return report_.tally("editions", "from EditionNumber");
    std::string statement = d_.text("EditionStatement");
    if (statement.empty()) return report_.tally("editions", "not given");
    // The statement is free text, so only an ordinal found in it is kept. Without one the edition
    // stays empty and the tally says so.
    out = onix_edition_ordinal(html_decode_entities(statement));
    report_.tally("editions",
                  out.empty() ? "EditionStatement without an ordinal (not stated)" : "from EditionStatement");
  }

  std::string illustrations() {
    std::string note = d_.text("IllustrationsNote");
    if (note.empty()) note = p_.text("IllustrationsNote");
    // A note is used as written; the count is only a substitute, so "12" becomes "12
    // illustrations".
    if (!note.empty()) return note;
    std::string n = p_.text("NumberOfIllustrations");
    if (n.empty())
      for (const auto& a : d_.children("AncillaryContent"))
        if (!(n = a.text("Number")).empty()) break;
    return n.empty() ? "" : n + " illustrations";
  }

  std::string audience() {
    // The first Audience of type 01 wins over the plain AudienceCode, which is read only when no
    // such Audience exists. level_of turns the code into words.
    for (const auto& a : d_.children("Audience"))
      if (a.text_is("AudienceCodeType", "01")) return a.text("AudienceCodeValue");
    return d_.text("AudienceCode");
  }

  // The first text of the types chosen, in their order; texts of other types are counted.
  std::string description() {
    OnixElement cd = p_.child("CollateralDetail");
    // The release is judged by the presence of TextContent, not by a version number, and it
    // decides both the elements read and the default types.
    bool release3 = cd && cd.child("TextContent");
    std::vector<OnixElement> texts = release3 ? cd.children("TextContent") : p_.children("OtherText");
    const char* type_element = release3 ? "TextType" : "TextTypeCode";
    static const std::vector<std::string> TYPES_21 = {"01", "03", "02"}, TYPES_30 = {"03", "02"};
    // Types given in the options replace the defaults of either release.
    const std::vector<std::string>& types = !options_.synopsis_types.empty() ? options_.synopsis_types
                                            : release3                       ? TYPES_30
                                                                             : TYPES_21;
    // This loop only reports the texts passed over and advises on the option; the choice itself is
    // made in the last loop.
    for (const auto& t : texts) {
      std::string type = t.text(type_element);
      if (std::find(types.begin(), types.end(), type) != types.end()) continue;
      report_.tally("texts of types not taken for a synopsis", "of type " + (type.empty() ? "none" : type));
      std::string chosen;
      for (const auto& c : types) chosen += (chosen.empty() ? "" : ",") + c;
      report_.advise("--synopsis-types " + chosen +
                     ",TYPE chooses the text types a synopsis is taken from, in order (now " + chosen + ")");
    }
    // The types form the outer loop, so the preferred type wins wherever its text stands in the
    // feed.
    for (const auto& type : types)
      for (const auto& t : texts)
        if (t.text_is(type_element, type)) return t.text("Text");
    return "";
  }

  void date(std::string& year, std::string& month) {
    std::string d = p_.text("PublicationDate");
    if (d.empty())
      if (OnixElement pd = p_.child("PublishingDetail")) {
        std::vector<OnixElement> dates = pd.children("PublishingDate");
        // The date with role 01 is preferred; failing that, the first date listed is used.
        OnixElement chosen = pick(dates, "PublishingDateRole", "01");
        d = chosen.text("Date");
      }
    if (d.empty()) return;
    // YYYY, YYYYMM, YYYYMMDD, also with hyphens or a time after them (format 14)
    std::string digits;
    // Hyphens are skipped and any other non-digit ends the date: "2003-05-14T09:00" gives
    // "20030514".
    for (char c : d) {
      if (c == '-') continue;
      if (c < '0' || c > '9') break;
      digits += c;
    }
    if (digits.size() < 4) {
      year = d;  // the writer reports what it cannot read as a year
      return;
    }
    year = digits.substr(0, 4);
    // The month is set only when the date has one: "20030514" gives "05", while "2003" and
    // "200300" leave it empty.
    if (digits.size() >= 6 && digits.compare(4, 2, "00") != 0) month = digits.substr(4, 2);
  }

  // The first price in each currency the disc has a field for; every other one is reported.
  void prices(CatalogueBook& b) {
    const std::string dollar = options_.dollar_currency.empty() ? "USD" : options_.dollar_currency;
    // -1 means no euro price seen yet, so a first price of 0 also counts as seen.
    double eur = -1;
    std::string unused;
    // Searched at any depth, since 3.0 keeps its prices inside nested supply blocks.
    for (const auto& price : p_.descendants("Price")) {
      std::string amount = price.text("PriceAmount");
      if (amount.empty()) continue;
      std::string currency = price.text("CurrencyCode");
      // The price's own currency comes first, then the one from the feed's header, then the
      // option. If all are empty, the price is reported as being without a currency.
      if (currency.empty()) currency = header_currency_;
      if (currency.empty()) currency = options_.default_currency;
      // dollar is whichever currency the options put in the dollar field. When that is CAD, a USD
      // price is not used and goes to the report.
      if (currency == "GBP" || currency == "DEM" || currency == dollar) {
        std::string& field = currency == "GBP" ? b.price_gbp : currency == "DEM" ? b.price_dem : b.price_usd;
        // A filled field is not overwritten, so the feed's first price in a currency stands.
        if (field.empty()) field = amount;
        continue;
      }
      if (currency == "EUR") {
        if (eur < 0) eur = std::strtod(amount.c_str(), nullptr);
        continue;
      }
      // Gathered for a single warning per book at the end, such as "12.99 AUD, 14.50 CAD", while
      // the tallies count each price by currency.
      unused += (unused.empty() ? "" : ", ") + amount + (currency.empty() ? " without a currency" : " " + currency);
      if (currency.empty()) {
        report_.tally("prices not used", "without a currency");
        report_.advise(
            "a price without a currency (and no DefaultCurrencyCode in the header) is used when "
            "--default-currency CODE names its currency");
      } else {
        report_.tally("prices not used", "in " + currency);
        if (currency == "AUD" || currency == "CAD" || currency == "NZD" || currency == "USD")
          report_.advise("--dollar-prices " + currency + " puts the " + currency +
                         " prices in the disc's dollar field, as the feed gives them (not converted)");
      }
    }
    // Converted only after all prices are read, so that a DEM price given in the feed wins
    // wherever it stands. 10.00 EUR becomes "19.56".
    if (b.price_dem.empty() && eur > 0) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.2f", eur * DEM_PER_EUR);
      b.price_dem = buf;
    }
    // Judged after the conversion, so a book with only a positive euro price counts as priced.
    bool priced = !b.price_gbp.empty() || !b.price_dem.empty() || !b.price_usd.empty();
    report_.tally("prices", priced ? "books priced" : "books without a price");
    if (!unused.empty())
      report_.warn(BuildWarning::PriceNotUsed, label_ + ": " + unused + " not used (a disc has fields for GBP, DEM " +
                                                   "(or EUR) and " + dollar + ")" +
                                                   (priced ? "" : "; the book has no price"));
  }

  const SubjectCode& subject() {
    struct Candidate {
      std::string scheme, code;
    };
    // Candidates are gathered in two lists, so that a subject marked as the main one is tried
    // before the others, whatever the feed's order.
    std::vector<Candidate> main, other;
    // These 2.1 elements name their scheme by their tag, so its identifier is supplied here in the
    // form the other candidates carry.
    if (auto v = p_.text("BICMainSubject"); !v.empty()) main.push_back({"12", v});
    if (auto v = p_.text("BASICMainSubject"); !v.empty()) main.push_back({"10", v});
    for (const auto& m : p_.children("MainSubject"))
      main.push_back({m.text("MainSubjectSchemeIdentifier"), m.text("SubjectCode")});
    // A Subject counts as main when it has a MainSubject child; the child's presence is the mark
    // and its content is not read.
    for (const auto& s : d_.children("Subject"))
      (s.child("MainSubject") ? main : other)
          .push_back({s.text("SubjectSchemeIdentifier"), s.text("SubjectCode")});
    // The first code that onix_subject knows is taken; unknown ones are passed over, so a known
    // secondary subject beats an unknown main one.
    for (const auto* list : {&main, &other})
      for (const auto& c : *list)
        if (const SubjectCode* s = onix_subject(c.scheme, c.code)) return *s;
    // A product without any subject is kept apart from one whose subjects are all unknown.
    return main.empty() && other.empty() ? SUBJECT_NONE : SUBJECT_OTHER;
  }

  const OnixTree& tree_;
  // p_ is the Product and d_ the place of its descriptive elements, which may be the same element.
  OnixElement p_, d_;
  // label_ opens the messages about this product.
  std::string label_, header_currency_;
  const OnixOptions& options_;
  BuildReport& report_;
};

}  // namespace

namespace {

constexpr std::size_t BLOCK = 256u << 10;

// One element's text as a document; false with the error (its line in the feed) set.
bool parse_element(pugi::xml_document& doc, std::string_view text, std::size_t line, const std::string& name,
                   BuildReport& report) {
  // The encoding is stated rather than detected, because the text has already been decoded to
  // UTF-8. load_buffer parses a copy of its own, so text is not altered.
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (parsed) return true;
  // The parser's offset is clamped to the text before it is used to count lines.
  std::size_t at =
      std::min<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)), text.size());
  std::size_t in_line =
      line + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  report.error = name + " line " + std::to_string(in_line) + ": not well-formed XML (" + parsed.description() + ")";
  return false;
}

}  // namespace

// Reads the feed twice: once to settle its encoding, then to decode it, split it and parse one
// element at a time, so no tree of the whole feed is held. Books go to the sink as they are read,
// so a failure part way leaves the earlier ones already handed over. False means the import
// stopped.
bool import_onix_feed(FeedBytes& bytes, const std::string& name, BookSink& books,
                      std::vector<CatalogueSubject>& subjects, BuildReport& report, const OnixOptions& options) {
  std::unique_ptr<char[]> buffer(new char[BLOCK]);  // not cleared: every byte is read into first
  struct {
    char* p;
    char* data() const { return p; }
    std::size_t size() const { return BLOCK; }
  } block{buffer.get()};
  // First pass: what the bytes are. The head (its declaration) may come in several reads.
  std::string head;
  // A read may return fewer bytes than asked for, so the loop runs until the head has 4096 bytes
  // or the feed ends.
  std::size_t n = 0;
  while (head.size() < 4096 && (n = bytes.read(block.data(), 4096 - head.size())) > 0) head.append(block.data(), n);
  FeedScan scan;
  // A UTF-16 feed is recognised by its head, so its remaining bytes need no scan.
  if (!feed_is_utf16(head)) {
    // The head has already been taken from the feed, so it must be scanned first or its bytes
    // would be missed.
    scan.add(head.data(), head.size());
    while ((n = bytes.read(block.data(), block.size())) > 0) scan.add(block.data(), n);
    scan.finish();
  }
  // failed() is asked first, so a scan cut short by a read error is not taken for the whole feed.
  if (bytes.failed() || !bytes.rewind()) {
    report.error = name + ": cannot be read to its end";
    return false;
  }
  // The first block of the second pass; the loop below starts with it and reads the next one only
  // after decoding it.
  n = bytes.read(block.data(), block.size());
  FeedEncoding encoding = feed_decide(head, scan);
  for (const auto& p : encoding.problems) report.warn(BuildWarning::Encoding, name + ": " + p);
  if (!encoding.ok) {
    report.error = name + ": " + encoding.problems.back();
    return false;
  }

  // Starts with the subjects already in the list, so a further feed adds only new codes.
  std::set<std::string> codes;
  for (const auto& s : subjects) codes.insert(s.code);
  std::string currency;
  // The splitter calls this with the header's text. currency is captured by reference, so products
  // read afterwards get the header's default.
  auto on_header = [&](std::string_view text, std::size_t line) {
    pugi::xml_document doc;
    if (!parse_element(doc, text, line, name, report)) return false;
    OnixTree header;
    header.index(doc.document_element());
    currency = header.root().text("DefaultCurrencyCode");
    return true;
  };
  std::size_t count = 0;
  OnixTree tree;  // one for all products, so that its storage is kept
  auto on_product = [&](std::string_view text, std::size_t line) {
    pugi::xml_document doc;
    if (!parse_element(doc, text, line, name, report)) return false;
    tree.index(doc.document_element());
    OnixElement product = tree.root();
    // count numbers the products of this feed for their labels, while records_read runs on in the
    // report. Both include products that are then skipped.
    ++count;
    ++report.records_read;
    std::string label = name + " product " + std::to_string(count);
    std::string ref = product.text("RecordReference");
    if (!ref.empty()) label += " (record " + ref + ")";
    CatalogueBook b;
    if (count % 50000 == 0) std::fprintf(stderr, "  %s: %zu products read\n", name.c_str(), count);
    // A skipped product returns true so that the feed goes on; only XML that does not parse or a
    // sink that refuses the book stops it.
    if (!ProductReader(tree, label, currency, options, report).read(b, subjects, codes)) return true;
    return books.add(std::move(b));
  };

  // Second pass: the products one by one.
  OnixSplitter splitter(on_header, on_product);
  FeedDecoder decoder(encoding);
  std::string utf8;
  bool going = true;
  // going turns false as soon as a callback or the splitter stops, and then no further block is
  // read.
  for (; going && n > 0; n = bytes.read(block.data(), block.size())) {
    utf8.clear();
    decoder.decode(block.data(), n, false, utf8);
    going = splitter.feed(utf8);
  }
  if (going) {
    utf8.clear();
    // The true marks the end of the input, so anything the decoder still holds is passed on before
    // the splitter finishes.
    decoder.decode(nullptr, 0, true, utf8);
    going = splitter.feed(utf8) && splitter.finish();
  }
  if (!going) {
    // An error set by a callback is more exact and is kept; the splitter's own is used only when
    // there is none.
    if (report.error.empty() && !splitter.error().empty()) report.error = name + " " + splitter.error();
    return false;
  }
  // A read that returns 0 ends the loop both at the end of the feed and on an error, so the two
  // are told apart here.
  if (bytes.failed()) {
    report.error = name + ": a read error before its end";
    return false;
  }
  // Only a feed read to its end has a count of bad units to tell.
  for (const auto& p : decoder.problems()) report.warn(BuildWarning::Encoding, name + ": " + p);
  // Input can be split without an error and still hold no Product; the root element's name in the
  // message helps to tell what was given instead.
  if (splitter.products() == 0) {
    report.error = name + ": no Product in it (its root element: " +
                   (splitter.root_name().empty() ? std::string("missing") : splitter.root_name()) +
                   "); not an ONIX message";
    return false;
  }
  return true;
}

bool import_onix(const std::string& bytes, const std::string& name, std::vector<CatalogueBook>& books,
                 std::vector<CatalogueSubject>& subjects, BuildReport& report, const OnixOptions& options) {
  // Wraps the string and the list so that data in memory takes the same two passes as a feed.
  MemoryFeedBytes source(bytes);
  BooksInList list(books);
  return import_onix_feed(source, name, list, subjects, report, options);
}
