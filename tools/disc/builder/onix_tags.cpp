#include "onix_tags.h"

#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

// Short tags of the elements the builder reads.
constexpr const char* SHORT_TAGS[][2] = {
    {"onixmessage", "ONIXMessage"},
    {"product", "Product"},
    {"header", "Header"},
    {"publisher", "Publisher"},
    {"b081", "PublisherName"},
    {"imprint", "Imprint"},
    {"b079", "ImprintName"},
    {"a001", "RecordReference"},
    {"a002", "NotificationType"},
    {"productidentifier", "ProductIdentifier"},
    {"b221", "ProductIDType"},
    {"b244", "IDValue"},
    {"b004", "ISBN"},
    {"b005", "EAN13"},
    {"descriptivedetail", "DescriptiveDetail"},
    {"b012", "ProductForm"},
    {"b333", "ProductFormDetail"},
    {"title", "Title"},
    {"titledetail", "TitleDetail"},
    {"titleelement", "TitleElement"},
    {"b202", "TitleType"},
    {"x409", "TitleElementLevel"},
    {"b203", "TitleText"},
    {"b030", "TitlePrefix"},
    {"b031", "TitleWithoutPrefix"},
    {"b029", "Subtitle"},
    {"b028", "DistinctiveTitle"},
    {"contributor", "Contributor"},
    {"b034", "SequenceNumber"},
    {"b035", "ContributorRole"},
    {"b036", "PersonName"},
    {"b037", "PersonNameInverted"},
    {"b039", "NamesBeforeKey"},
    {"b247", "PrefixToKey"},
    {"b040", "KeyNames"},
    {"b041", "NamesAfterKey"},
    {"b047", "CorporateName"},
    {"x443", "CorporateNameInverted"},
    {"b057", "EditionNumber"},
    {"b061", "NumberOfPages"},
    {"extent", "Extent"},
    {"b218", "ExtentType"},
    {"b219", "ExtentValue"},
    {"b220", "ExtentUnit"},
    {"b062", "IllustrationsNote"},
    {"b125", "NumberOfIllustrations"},
    {"ancillarycontent", "AncillaryContent"},
    {"x423", "AncillaryContentType"},
    {"b257", "Number"},
    {"b064", "BICMainSubject"},
    {"b065", "BASICMainSubject"},
    {"mainsubject", "MainSubject"},
    {"b191", "MainSubjectSchemeIdentifier"},
    {"subject", "Subject"},
    {"x425", "MainSubject"},
    {"b067", "SubjectSchemeIdentifier"},
    {"b069", "SubjectCode"},
    {"b070", "SubjectHeadingText"},
    {"series", "Series"},
    {"b018", "TitleOfSeries"},
    {"collection", "Collection"},
    {"x329", "CollectionType"},
    {"audience", "Audience"},
    {"b073", "AudienceCode"},
    {"b204", "AudienceCodeType"},
    {"b206", "AudienceCodeValue"},
    {"othertext", "OtherText"},
    {"d102", "TextTypeCode"},
    {"d104", "Text"},
    {"collateraldetail", "CollateralDetail"},
    {"textcontent", "TextContent"},
    {"x426", "TextType"},
    {"b003", "PublicationDate"},
    {"publishingdetail", "PublishingDetail"},
    {"publishingdate", "PublishingDate"},
    {"x448", "PublishingDateRole"},
    {"b306", "Date"},
    {"supplydetail", "SupplyDetail"},
    {"price", "Price"},
    {"j148", "PriceTypeCode"},
    {"x462", "PriceType"},
    {"j151", "PriceAmount"},
    {"j152", "CurrencyCode"},
    {"m186", "DefaultCurrencyCode"},
    {"x310", "DefaultCurrencyCode"},
};

const std::unordered_map<std::string_view, std::string_view>& short_tags() {
  static const std::unordered_map<std::string_view, std::string_view> map = [] {
    std::unordered_map<std::string_view, std::string_view> m;
    for (const auto& p : SHORT_TAGS) m[p[0]] = p[1];
    return m;
  }();
  return map;
}

// The first characters short tags have: a name beginning otherwise (every reference
// name) is not looked up.
bool may_be_short_tag(char first) {
  static const auto firsts = [] {
    std::array<bool, 256> f{};
    for (const auto& p : SHORT_TAGS) f[static_cast<unsigned char>(p[0][0])] = true;
    return f;
  }();
  return firsts[static_cast<unsigned char>(first)];
}

}  // namespace

std::string_view onix_name(const pugi::xml_node& node) {
  // One pass finds both the end and the prefix's colon.
  const char* start = node.name();
  const char* end = start;
  for (; *end; ++end)
    if (*end == ':') start = end + 1;
  std::string_view n(start, static_cast<std::size_t>(end - start));
  if (!may_be_short_tag(n.empty() ? '\0' : n[0])) return n;
  auto it = short_tags().find(n);
  return it == short_tags().end() ? n : it->second;
}

pugi::xml_node onix_child(const pugi::xml_node& parent, std::string_view reference_name) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && onix_name(c) == reference_name) return c;
  return {};
}

std::vector<pugi::xml_node> onix_children(const pugi::xml_node& parent, std::string_view reference_name) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && onix_name(c) == reference_name) out.push_back(c);
  return out;
}

namespace {

// Feeds nest a few levels; the bound keeps a hostile file from exhausting the stack.
constexpr int DEPTH_MAX = 64;

void collect(const pugi::xml_node& parent, std::string_view reference_name, int depth,
             std::vector<pugi::xml_node>& out) {
  if (depth > DEPTH_MAX) return;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (onix_name(c) == reference_name) out.push_back(c);
    collect(c, reference_name, depth + 1, out);
  }
}

void gather_text(const pugi::xml_node& node, int depth, std::string& s) {
  if (depth > DEPTH_MAX) return;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      s += c.value();
    } else if (c.type() == pugi::node_element) {
      // markup inside a text (XHTML descriptions): keep block breaks as spaces
      s += ' ';
      gather_text(c, depth + 1, s);
      s += ' ';
    }
  }
}

}  // namespace

std::size_t onix_texts_too_deep(const pugi::xml_node& node) {
  // walked without recursion: the depth is what a hostile feed chooses
  std::size_t found = 0;
  int depth = 0;
  pugi::xml_node n = node.first_child();
  while (n && n != node) {
    if (depth > DEPTH_MAX + 3 && (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) &&
        std::string_view(n.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
      ++found;
    if (n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    while (n && n != node && !n.next_sibling()) n = n.parent(), --depth;
    if (n && n != node) n = n.next_sibling();
  }
  return found;
}

namespace {

pugi::xml_node find_first(const pugi::xml_node& parent, std::string_view reference_name, int depth) {
  if (depth > DEPTH_MAX) return {};
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (onix_name(c) == reference_name) return c;
    if (pugi::xml_node found = find_first(c, reference_name, depth + 1)) return found;
  }
  return {};
}

}  // namespace

pugi::xml_node onix_first_descendant(const pugi::xml_node& parent, std::string_view reference_name) {
  return find_first(parent, reference_name, 0);
}

std::vector<pugi::xml_node> onix_descendants(const pugi::xml_node& parent, std::string_view reference_name) {
  std::vector<pugi::xml_node> out;
  collect(parent, reference_name, 0, out);
  return out;
}

std::string onix_node_text(const pugi::xml_node& node) {
  std::string s;
  gather_text(node, 0, s);
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::string onix_text(const pugi::xml_node& parent, std::string_view reference_name) {
  pugi::xml_node c = onix_child(parent, reference_name);
  return c ? onix_node_text(c) : "";
}
