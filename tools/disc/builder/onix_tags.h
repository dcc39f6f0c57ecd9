// ONIX elements by their reference names, found under either spelling: the reference
// tag (TitleText) or the short tag (b203), with or without a namespace prefix.
#pragma once

#include <pugixml.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class OnixTree;

// One element of a product's tree, or none (false). Valid while its tree is unchanged.
class OnixElement {
 public:
  OnixElement() = default;
  explicit operator bool() const { return tree_ != nullptr; }

  OnixElement child(std::string_view reference_name) const;
  std::vector<OnixElement> children(std::string_view reference_name) const;
  // Every element of that name below this one, in document order.
  std::vector<OnixElement> descendants(std::string_view reference_name) const;
  // The first of them.
  OnixElement first_descendant(std::string_view reference_name) const;

  // The text of a child element (all its text, elements inside it included), trimmed;
  // "" when there is no such child.
  std::string text(std::string_view reference_name) const;
  // Whether that text is the value, without making it where the element holds one text.
  bool text_is(std::string_view reference_name, std::string_view value) const;
  // This element's own text, as text() gives a child's.
  std::string own_text() const;

 private:
  friend class OnixTree;
  OnixElement(const OnixTree* tree, std::uint32_t at) : tree_(tree), at_(at) {}
  const OnixTree* tree_ = nullptr;
  std::uint32_t at_ = 0;
};

// A product's elements, walked once when it is read: each one's reference name resolved
// and kept in document order with the end of its subtree, so that finding a field
// compares names in an array rather than walking the XML library's nodes again for
// every field.
class OnixTree {
 public:
  // Replaces what the tree held; the document must outlive the tree's use.
  void index(const pugi::xml_node& root);
  OnixElement root() const { return entries_.empty() ? OnixElement() : OnixElement(this, 0); }
  // Texts that lie deeper below the root than the readers above descend.
  std::size_t texts_too_deep() const { return too_deep_; }

 private:
  friend class OnixElement;
  struct Entry {
    std::string_view name;
    pugi::xml_node node;
    std::uint32_t end;    // one past the last entry of its subtree
    std::uint32_t level;  // below the root
  };
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> open_;
  std::size_t too_deep_ = 0;
};
