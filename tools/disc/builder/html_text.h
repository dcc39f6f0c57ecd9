// Plain text out of the marked-up descriptions feeds carry: tags dropped (block tags
// becoming spaces), character references and HTML entities decoded, white space folded.
#pragma once

#include <string>
#include <vector>

// UTF-8 in, UTF-8 out. Unknown entities stay as they are.
std::string html_to_text(const std::string& html);

// The entity references ("&xxe;") of a text that neither XML nor HTML defines, as written.
std::vector<std::string> html_unknown_entities(const std::string& text);

// Only the entities (for titles and names, which may be escaped twice but hold no tags).
std::string html_decode_entities(const std::string& text);
