// ONIX for Books feeds, releases 2.1 and 3.0, reference or short tags.
#pragma once

#include <string>
#include <vector>

#include "catalogue_writer.h"
#include "onix_stream.h"

// What the publisher chooses where a feed leaves it open.
struct OnixOptions {
  std::string default_currency;             // of prices that name none, when the header names none either
  std::string dollar_currency;              // the currency of the disc's dollar field: USD, or AUD, CAD, NZD
  std::vector<std::string> synopsis_types;  // text types a synopsis is taken from, in order; empty: the usual
};

// Reads the feed in blocks (twice: first to learn its encoding), so that memory holds one
// product at a time however large the feed. Products go to books; the subject codes they
// use are added to subjects (once each). False with report.error when the feed is no
// ONIX message, is broken, or books stopped taking products.
bool import_onix_feed(FeedBytes& bytes, const std::string& name, BookSink& books,
                      std::vector<CatalogueSubject>& subjects, BuildReport& report, const OnixOptions& options = {});

// The same for a feed whose bytes are in memory, in whatever encoding it declares.
bool import_onix(const std::string& bytes, const std::string& name, std::vector<CatalogueBook>& books,
                 std::vector<CatalogueSubject>& subjects, BuildReport& report, const OnixOptions& options = {});
