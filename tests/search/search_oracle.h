// A brute-force search over every record of BOOK.DAT, made from the search rules alone
// (its own word and surname rules, no index file read), to check search_run against.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/book_record.h"
#include "search/criteria.h"

namespace oracle {

struct OracleResult {
  SearchOutcome outcome;
  std::vector<BookNo> books;
};

class SearchOracle {
 public:
  // book_dat: the bytes of BOOK.DAT; subjects: the codes the disc indexes.
  SearchOracle(const std::string& book_dat, const std::set<std::string>& subjects);
  OracleResult search(const SearchCriteria& criteria) const;

  size_t size() const { return books_.size(); }
  const BookRecord& record(BookNo b) const { return records_[b]; }
  // The keys of a book, for making criteria.
  const std::vector<std::string>& surnames(BookNo b) const { return books_[b].surnames; }
  const std::vector<std::string>& title_words(BookNo b) const { return books_[b].titles; }
  const std::vector<std::string>& series_words(BookNo b) const { return books_[b].series; }

  // The rules, exposed for making criteria.
  static std::vector<std::string> words(const std::string& text, bool wildcard);
  static std::string surname_key(const std::string& field, bool wildcard);  // "" = no key
  static bool stop_word(const std::string& w);

 private:
  struct Book {
    std::vector<std::string> surnames, titles, series;
  };
  enum class Field { Surname, Title, Series };
  // Books of one key in the order its lookup would gather them.
  std::vector<BookNo> postings(Field field, const std::string& key) const;

  std::vector<BookRecord> records_;
  std::vector<Book> books_;
  std::map<std::string, std::vector<BookNo>> surname_index_, title_index_, series_index_;
  std::set<std::string> subjects_;
};

}  // namespace oracle
