// An ONIX message read as a stream: its UTF-8 text arrives in blocks and each Product
// (and the Header) is handed on as the text of that one element, so that a feed of any
// size is read in the memory of one product. The XML between the products is scanned
// for its structure only (comments, CDATA, processing instructions, a DOCTYPE, tags with
// quoted attributes); each element handed on is parsed whole by its receiver.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Bytes of a feed, read in blocks from the start, and once more after rewind.
class FeedBytes {
 public:
  virtual ~FeedBytes() = default;
  virtual std::size_t read(char* out, std::size_t n) = 0;  // 0 at the end
  virtual bool rewind() = 0;
  virtual bool failed() const { return false; }  // a read error, not the end
};

class MemoryFeedBytes : public FeedBytes {
 public:
  explicit MemoryFeedBytes(const std::string& bytes) : bytes_(bytes) {}
  std::size_t read(char* out, std::size_t n) override;
  bool rewind() override {
    at_ = 0;
    return true;
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

class FileFeedBytes : public FeedBytes {
 public:
  explicit FileFeedBytes(const std::string& path);
  ~FileFeedBytes() override;
  FileFeedBytes(const FileFeedBytes&) = delete;
  FileFeedBytes& operator=(const FileFeedBytes&) = delete;
  bool open() const { return file_ != nullptr; }
  std::size_t read(char* out, std::size_t n) override;
  bool rewind() override;
  bool failed() const override;

 private:
  std::FILE* file_ = nullptr;
};

// A product larger than this is taken for a broken feed.
constexpr std::size_t ONIX_PRODUCT_MAX = 64u << 20;

class OnixSplitter {
 public:
  // Each receives the element's text and the line it begins on; false stops the reading.
  using Element = std::function<bool(std::string_view text, std::size_t line)>;
  OnixSplitter(Element on_header, Element on_product)
      : on_header_(std::move(on_header)), on_product_(std::move(on_product)) {}

  // The next block of text; false when the feed is broken (error) or a receiver stopped.
  bool feed(std::string_view utf8);
  // After the last block: false when the feed ended inside an element.
  bool finish();

  const std::string& error() const { return error_; }     // "line 4: not well-formed XML (...)"
  const std::string& root_name() const { return root_; }  // "" when there was no element
  std::size_t products() const { return products_; }

 private:
  bool scan(bool last);
  bool fail(std::size_t line, const std::string& what);
  bool start_tag(std::size_t at, std::size_t end, bool empty);
  bool end_tag(std::size_t at, std::size_t end);
  void count_lines(std::size_t to);
  std::size_t line();  // of the '<' last looked at

  Element on_header_, on_product_;
  std::string text_;               // unscanned text, and the element being gathered
  std::size_t pos_ = 0;            // scanned up to here
  std::size_t rescan_at_ = 0;      // an unfinished token waits until the text is this long
  std::size_t line_ = 1;           // of lines_at_
  std::size_t lines_at_ = 0;       // text_ counted for line_ up to here
  std::size_t mark_ = 0;           // the '<' last looked at, counted only when a line is asked for
  std::vector<std::string> open_;  // element names outside the gathered element
  bool gathering_ = false, gathering_product_ = false;
  std::size_t gather_from_ = 0, gather_line_ = 0, gather_depth_ = 0;
  std::string root_, error_;
  std::size_t products_ = 0;
  bool stopped_ = false;
};
