// ONIX for Books feeds, releases 2.1 and 3.0, reference or short tags.
#pragma once

#include <string>
#include <vector>

#include "catalogue_writer.h"
#include "onix_stream.h"

// Reads the feed in blocks (twice: first to learn its encoding), so that memory holds one
// product at a time however large the feed. Products go to books; the subject codes they
// use are added to subjects (once each). False with report.error when the feed is no
// ONIX message, is broken, or books stopped taking products.
bool import_onix_feed(FeedBytes& bytes, const std::string& name, BookSink& books,
                      std::vector<CatalogueSubject>& subjects, BuildReport& report);

// The same for a feed whose bytes are in memory, in whatever encoding it declares.
bool import_onix(const std::string& bytes, const std::string& name, std::vector<CatalogueBook>& books,
                 std::vector<CatalogueSubject>& subjects, BuildReport& report);
