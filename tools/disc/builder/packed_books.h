// The books a build keeps until the disc is written, packed into one buffer: a CSV row
// or an ONIX product costs its text bytes, not a score of strings.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue_writer.h"

class PackedBooks : public CatalogueBooks {
 public:
  void push_back(const CatalogueBook& book);
  std::size_t size() const override { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  // Room for books of about this many bytes of text, so the buffer is not grown by copying.
  void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
  // The book unpacked into a buffer of its own, valid until the next call.
  const CatalogueBook& at(std::size_t i) const override;
  std::string year(std::size_t i) const override;

 private:
  std::string bytes_;
  std::vector<std::size_t> starts_;
  mutable CatalogueBook scratch_;
};
