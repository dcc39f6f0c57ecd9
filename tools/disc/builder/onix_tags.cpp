/*
 * Gives one view of an ONIX element tree whether the feed uses reference names or short tags.
 * OnixTree::index flattens a parsed element into entries_ in document order, each with its
 * translated name, its level and the index just past its subtree. OnixElement is a tree pointer
 * and an index into that array, and its searches are loops over a range of entries. Index first,
 * then search: a new index call replaces the entries that older OnixElements refer to. The parsed
 * document must outlive both, since names and nodes point into it.
 */
#include "onix_tags.h"

#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "import_common.h"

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

// Built once, on first use. The views point to string literals, so they stay valid for the whole
// run.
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

// The element's name as a reference name (short tags translated, prefix dropped); it
// lives as long as the node's document.
std::string_view onix_name(const pugi::xml_node& node) {
  // One pass finds both the end and the prefix's colon.
  const char* start = node.name();
  const char* end = start;
  // Each colon moves the start past it, so "onix:b203" is looked up as "b203" and becomes
  // TitleText. A name that is not in the table comes back unchanged, without its prefix.
  for (; *end; ++end)
    if (*end == ':') start = end + 1;
  std::string_view n(start, static_cast<std::size_t>(end - start));
  if (!may_be_short_tag(n.empty() ? '\0' : n[0])) return n;
  auto it = short_tags().find(n);
  return it == short_tags().end() ? n : it->second;
}

// Feeds nest a few levels; the searches below an element and the texts gathered stop
// at this depth, as a hostile file could nest without end.
constexpr std::uint32_t DEPTH_MAX = 64;

bool is_text(const pugi::xml_node& n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

// Appends the text below a node in document order: "<p>One</p><p>Two</p>" adds " One  Two ", so
// the words of neighbouring blocks do not run together. Anything nested beyond DEPTH_MAX is left
// out, which bounds the recursion.
void gather_text(const pugi::xml_node& node, std::uint32_t depth, std::string& s) {
  if (depth > DEPTH_MAX) return;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (is_text(c)) {
      s += c.value();
    } else if (c.type() == pugi::node_element) {
      // markup inside a text (XHTML descriptions): keep block breaks as spaces
      s += ' ';
      gather_text(c, depth + 1, s);
      s += ' ';
    }
  }
}

// The text of an element that holds one text node and nothing else (most fields), or
// false where its text has to be gathered.
bool single_text(const pugi::xml_node& node, std::string_view& text) {
  pugi::xml_node c = node.first_child();
  // An empty element is a success with empty text, not a case for gathering.
  if (!c) return text = {}, true;
  // A second node of whatever kind, even a comment, means that the first one may not hold the
  // whole text.
  if (c.next_sibling() || !is_text(c)) return false;
  text = import_trimmed(c.value());
  return true;
}

}  // namespace

// Walks the nodes depth first, using parent and sibling links in place of recursion. open_ holds
// the indexes of the elements whose subtree is still being read, and level is the depth of the
// node at hand, with the root at 0.
void OnixTree::index(const pugi::xml_node& root) {
  // walked without recursion: the depth is what a hostile feed chooses
  entries_.clear();
  open_.clear();
  too_deep_ = 0;
  if (!root) return;
  // The end of 0 is a placeholder until the root is closed.
  entries_.push_back({onix_name(root), root, 0, 0});
  open_.push_back(0);
  std::uint32_t level = 1;
  pugi::xml_node n = root.first_child();
  while (n && n != root) {
    if (n.type() == pugi::node_element) {
      auto at = static_cast<std::uint32_t>(entries_.size());
      // at + 1 is already the right end for an element without children; one with children gets
      // its real end when the walk leaves it.
      entries_.push_back({onix_name(n), n, at + 1, level});
      if (pugi::xml_node first = n.first_child()) {
        // Pushed for a first child of any kind, text included, because the climb below pops one
        // entry for every parent it returns to.
        open_.push_back(at);
        n = first;
        ++level;
        continue;
      }
    } else if (is_text(n) && level > DEPTH_MAX + 4 && !import_trimmed(n.value()).empty()) {
      // Counts runs of text that are not blank below level 68 (DEPTH_MAX + 4). The elements
      // themselves are still indexed, however deep they lie.
      ++too_deep_;
    }
    // Climbs until a node has a next sibling, closing each element it leaves: every entry added
    // since then lies inside it, so the current size is its end. Stopping at root keeps the walk
    // from straying into root's own siblings.
    while (n != root && !n.next_sibling()) {
      n = n.parent();
      --level;
      entries_[open_.back()].end = static_cast<std::uint32_t>(entries_.size());
      open_.pop_back();
    }
    if (n != root) n = n.next_sibling();
  }
  // Still has work only when the root has no child nodes: the loop above never ran, and the root's
  // end becomes 1.
  for (std::uint32_t at : open_) entries_[at].end = static_cast<std::uint32_t>(entries_.size());
}

OnixElement OnixElement::child(std::string_view reference_name) const {
  if (!tree_) return {};
  const auto& e = tree_->entries_;
  // Jumping to e[j].end skips a whole subtree, so only direct children are compared. With a root
  // ending at 5, a child at 1 ending at 3 and another at 3, j takes the values 1 and 3, and the
  // grandchild at 2 is never seen.
  for (std::uint32_t j = at_ + 1; j < e[at_].end; j = e[j].end)
    if (e[j].name == reference_name) return {tree_, j};
  return {};
}

std::vector<OnixElement> OnixElement::children(std::string_view reference_name) const {
  std::vector<OnixElement> out;
  if (!tree_) return out;
  const auto& e = tree_->entries_;
  for (std::uint32_t j = at_ + 1; j < e[at_].end; j = e[j].end)
    if (e[j].name == reference_name) out.push_back({tree_, j});
  return out;
}

std::vector<OnixElement> OnixElement::descendants(std::string_view reference_name) const {
  std::vector<OnixElement> out;
  if (!tree_) return out;
  const auto& e = tree_->entries_;
  // The limit is relative to this element: from level 2, matches down to level 67 are found.
  const std::uint32_t deepest = e[at_].level + DEPTH_MAX + 1;
  // Steps through every entry of the subtree, so matches come in document order, and one match
  // nested inside another is returned as well.
  for (std::uint32_t j = at_ + 1; j < e[at_].end; ++j)
    if (e[j].level <= deepest && e[j].name == reference_name) out.push_back({tree_, j});
  return out;
}

// First means first in document order, so a deeply nested match comes before a shallower one that
// follows it.
OnixElement OnixElement::first_descendant(std::string_view reference_name) const {
  if (!tree_) return {};
  const auto& e = tree_->entries_;
  const std::uint32_t deepest = e[at_].level + DEPTH_MAX + 1;
  for (std::uint32_t j = at_ + 1; j < e[at_].end; ++j)
    if (e[j].level <= deepest && e[j].name == reference_name) return {tree_, j};
  return {};
}

std::string OnixElement::own_text() const {
  if (!tree_) return "";
  const pugi::xml_node& node = tree_->entries_[at_].node;
  // The common case of a single text node avoids the gathering pass; mixed or split content takes
  // the longer way below.
  if (std::string_view one; single_text(node, one)) return std::string(one);
  std::string s;
  gather_text(node, 0, s);
  return std::string(import_trimmed(s));
}

// A missing child and an empty one both give "", so a caller who must tell them apart has to use
// child.
std::string OnixElement::text(std::string_view reference_name) const { return child(reference_name).own_text(); }

bool OnixElement::text_is(std::string_view reference_name, std::string_view value) const {
  OnixElement c = child(reference_name);
  // A missing child compares as empty text, in line with text().
  if (!c) return value.empty();
  // Compares in place where it can, without building a string for the element's text.
  if (std::string_view one; single_text(tree_->entries_[c.at_].node, one)) return one == value;
  return c.own_text() == value;
}
