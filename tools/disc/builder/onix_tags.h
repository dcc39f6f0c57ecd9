// ONIX elements by their reference names, found under either spelling: the reference
// tag (TitleText) or the short tag (b203), with or without a namespace prefix.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// The element's name as a reference name (short tags translated, prefix dropped); it
// lives as long as the node's document.
std::string_view onix_name(const pugi::xml_node& node);

pugi::xml_node onix_child(const pugi::xml_node& parent, std::string_view reference_name);
std::vector<pugi::xml_node> onix_children(const pugi::xml_node& parent, std::string_view reference_name);
// Every element of that name below parent, in document order.
std::vector<pugi::xml_node> onix_descendants(const pugi::xml_node& parent, std::string_view reference_name);
// The first of them, the walk stopping there.
pugi::xml_node onix_first_descendant(const pugi::xml_node& parent, std::string_view reference_name);

// The text of a child element (all its text, elements inside it included), trimmed.
std::string onix_text(const pugi::xml_node& parent, std::string_view reference_name);
std::string onix_node_text(const pugi::xml_node& node);

// Texts that lie deeper below node (a product) than the readers above descend.
std::size_t onix_texts_too_deep(const pugi::xml_node& node);
