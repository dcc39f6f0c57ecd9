// What a feed file looks like, so that a file given as the wrong kind (a CSV to --onix,
// XML to --csv, an empty file, bytes in no text encoding) is named in one clear line
// before any of its records is read.
#pragma once

#include <string>

enum class FeedKind { Xml, Csv };

// "" when the file's first bytes fit the kind expected; otherwise one line naming the
// file and what it looks like ("books.csv is not an ONIX feed: it looks like a CSV file
// (first line 'isbn,title,...'); give it with --csv"). head: up to the first 64 KB.
std::string feed_kind_problem(const std::string& name, const std::string& head, FeedKind expected);

// The first bytes of a file (at most max); false when it cannot be read.
bool read_head(const std::string& path, std::size_t max, std::string& head);
