#include "packed_books.h"

#include <cstdint>

namespace {

// A count in 7 bits a byte, low first; a text as its length and its bytes.
void put_count(std::string& out, std::size_t n) {
  do {
    auto low = static_cast<unsigned char>(n & 0x7F);
    n >>= 7;
    out += static_cast<char>(n ? low | 0x80 : low);
  } while (n);
}

std::size_t get_count(const std::string& in, std::size_t& at) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    auto byte = static_cast<unsigned char>(in[at++]);
    n |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return n;
  }
}

void put_text(std::string& out, const std::string& text) {
  put_count(out, text.size());
  out += text;
}

void get_text(const std::string& in, std::size_t& at, std::string& text) {
  std::size_t n = get_count(in, at);
  text.assign(in, at, n);
  at += n;
}

// The book's texts in one order, for packing and unpacking alike; the year first, so that
// it is read without the rest.
template <typename Book, typename Fn>
void each_text(Book& b, Fn fn) {
  for (auto* t :
       {&b.year, &b.isbn, &b.title, &b.edition, &b.cover, &b.price_gbp, &b.price_dem, &b.price_usd, &b.month,
        &b.subject, &b.pages, &b.illustrations, &b.series, &b.level, &b.synopsis, &b.source, &b.publisher, &b.imprint})
    fn(*t);
}

}  // namespace

void PackedBooks::push_back(const CatalogueBook& book) {
  starts_.push_back(bytes_.size());
  each_text(book, [&](const std::string& t) { put_text(bytes_, t); });
  put_count(bytes_, book.authors.size());
  for (const auto& a : book.authors) put_text(bytes_, a);
}

const CatalogueBook& PackedBooks::at(std::size_t i) const {
  std::size_t at = starts_[i];
  each_text(scratch_, [&](std::string& t) { get_text(bytes_, at, t); });
  scratch_.authors.resize(get_count(bytes_, at));
  for (auto& a : scratch_.authors) get_text(bytes_, at, a);
  return scratch_;
}

std::string PackedBooks::year(std::size_t i) const {
  std::size_t at = starts_[i];
  std::string text;
  get_text(bytes_, at, text);
  return text;
}
