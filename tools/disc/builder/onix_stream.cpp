/*
 * Cuts a feed's text into its Header and Product elements without building a tree of the whole
 * message. feed appends a block to text_ and scan walks it from one '<' to the next, passing tags
 * to start_tag and end_tag. Outside a gathered element these two match names through open_; inside
 * one they only count depth, and the closing tag calls the receiver. The offsets all index text_,
 * so they must shift together when its front is dropped. finish has to follow the last block,
 * because a token still incomplete becomes an error there.
 */
#include "onix_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::size_t MemoryFeedBytes::read(char* out, std::size_t n) {
  std::size_t k = std::min(n, bytes_.size() - at_);
  std::memcpy(out, bytes_.data() + at_, k);
  at_ += k;
  return k;
}

FileFeedBytes::FileFeedBytes(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
FileFeedBytes::~FileFeedBytes() {
  if (file_) std::fclose(file_);
}
std::size_t FileFeedBytes::read(char* out, std::size_t n) { return file_ ? std::fread(out, 1, n, file_) : 0; }
bool FileFeedBytes::rewind() { return file_ && std::fseek(file_, 0, SEEK_SET) == 0; }
// A file that never opened counts as failed, so that the 0 read returns for it can be told from
// the end of a feed.
bool FileFeedBytes::failed() const { return !file_ || std::ferror(file_); }

namespace {

bool name_end(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>'; }

std::string_view local_name(std::string_view name) {
  std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

bool OnixSplitter::fail(std::size_t line, const std::string& what) {
  error_ = "line " + std::to_string(line) + ": not well-formed XML (" + what + ")";
  return false;
}

void OnixSplitter::count_lines(std::size_t to) {
  if (to <= lines_at_) return;
  // by memchr over a whole product at a time: a byte-by-byte count was a tenth of the time
  const char* p = text_.data() + lines_at_;
  const char* const end = text_.data() + to;
  while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
    ++line_;
    if (++p == end) break;
  }
  lines_at_ = to;
}

std::size_t OnixSplitter::line() {
  count_lines(mark_);
  return line_;
}

bool OnixSplitter::start_tag(std::size_t at, std::size_t end, bool empty) {
  if (at + 1 >= end || name_end(text_[at + 1])) return fail(line(), "a '<' that begins no tag");
  if (gathering_) {  // inside a product only the depth counts
    if (!empty) ++gather_depth_;
    return true;
  }
  std::size_t n = at + 2;
  while (n < end && !name_end(text_[n])) ++n;
  std::string name = text_.substr(at + 1, n - at - 1);
  const std::size_t depth = open_.size();
  if (depth == 0 && root_.empty()) root_ = name;
  std::string_view local = local_name(name);
  // Depth 0 is accepted too, so a bare Product as the root is handed on. One nested deeper is
  // treated as an ordinary element.
  bool product = (local == "Product" || local == "product") && depth <= 1;
  bool header = (local == "Header" || local == "header") && depth == 1;
  if (!product && !header) {
    if (!empty) open_.push_back(name);
    return true;
  }
  if (product) ++products_;
  if (empty) {
    const Element& receive = product ? on_product_ : on_header_;
    // An empty element has no end tag to wait for, so it is handed on at once.
    return (stopped_ = !receive(std::string_view(text_).substr(at, end - at), line())) ? false : true;
  }
  gathering_ = true;
  gathering_product_ = product;
  gather_from_ = at;
  // Taken now, because mark_ moves on with each later '<' and line_ cannot be counted backwards.
  gather_line_ = line();
  gather_depth_ = 1;
  return true;
}

bool OnixSplitter::end_tag(std::size_t at, std::size_t end) {
  if (gathering_) {
    // Names are not compared here: crossed tags inside a product still bring the depth to 0, and
    // are left to the receiver's parse.
    if (--gather_depth_ > 0) return true;
    gathering_ = false;
    const Element& receive = gathering_product_ ? on_product_ : on_header_;
    // The receiver gets a view into text_, which scan may erase soon after, so it must copy
    // whatever it keeps beyond the call.
    stopped_ = !receive(std::string_view(text_).substr(gather_from_, end - gather_from_), gather_line_);
    return !stopped_;
  }
  std::size_t n = at + 2;
  while (n < end && !name_end(text_[n])) ++n;
  std::string name = text_.substr(at + 2, n - at - 2);
  if (open_.empty()) return fail(line(), "end tag </" + name + "> with no element open");
  if (open_.back() != name) return fail(line(), "end tag </" + name + "> closes <" + open_.back() + ">");
  open_.pop_back();
  return true;
}

bool OnixSplitter::scan(bool last) {
  for (;;) {
    std::size_t lt = text_.find('<', pos_);
    if (lt == std::string::npos) {
      pos_ = text_.size();
      break;
    }
    pos_ = mark_ = lt;
    std::string_view rest = std::string_view(text_).substr(lt);
    // Nine is the length of "<![CDATA[", the longest opening tested below. Without the wait,
    // "<![CD" at the end of a block would be taken for a DOCTYPE.
    if (rest.size() < 9 && !last) {  // too short to tell what it begins
      rescan_at_ = lt + 9;
      break;
    }
    auto closed_by = [&](std::size_t from, const char* end_mark) {
      std::size_t e = text_.find(end_mark, from);
      return e == std::string::npos ? e : e + std::strlen(end_mark);
    };
    std::size_t end;
    if (rest.starts_with("<!--")) {
      end = closed_by(lt + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      end = closed_by(lt + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      end = closed_by(lt + 2, "?>");
    } else if (rest.starts_with("<!")) {  // a DOCTYPE, perhaps with an internal subset
      // Declarations in an internal subset have their own '>', so when '[' comes first the search
      // skips to ']' and takes the '>' after it.
      std::size_t mark = text_.find_first_of("[>", lt + 2);
      if (mark != std::string::npos && text_[mark] == '[') mark = text_.find(']', mark);
      end = mark == std::string::npos ? mark : closed_by(mark, ">");
    } else {
      // A '>' inside quotes belongs to an attribute value: <a t="x>y"> ends at its second '>'.
      char quote = 0;
      end = std::string::npos;
      for (std::size_t i = lt + 1; i < text_.size(); ++i) {
        char c = text_[i];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          end = i + 1;
          break;
        }
      }
      if (end != std::string::npos) {
        bool ok = rest.starts_with("</") ? end_tag(lt, end) : start_tag(lt, end, text_[end - 2] == '/');
        if (!ok) return false;
      }
    }
    if (end == std::string::npos) {
      // The rest comes with later blocks; look again once the unfinished part has doubled,
      // so that a long comment or CDATA arriving in small blocks is not searched again
      // for every block.
      rescan_at_ = text_.size() + (text_.size() - lt) + 1;
      break;
    }
    pos_ = end;
  }
  if (gathering_ && text_.size() - gather_from_ > ONIX_PRODUCT_MAX)
    return fail(gather_line_, "an element of more than 64 MB begins here");
  if (last && pos_ < text_.size()) return fail(line(), "the feed ends inside markup");
  // Keep only what is still needed: the element being gathered, or the unscanned rest.
  std::size_t keep = gathering_ ? std::min(gather_from_, pos_) : pos_;
  // The line breaks must be counted before the text that holds them is erased; after that the
  // offsets are rebased to the new front.
  count_lines(keep);
  text_.erase(0, keep);
  pos_ -= keep, lines_at_ -= keep;
  mark_ = mark_ > keep ? mark_ - keep : 0;
  rescan_at_ = rescan_at_ > keep ? rescan_at_ - keep : 0;
  if (gathering_) gather_from_ -= keep;
  return true;
}

bool OnixSplitter::feed(std::string_view utf8) {
  // A broken or stopped feed stays so: later blocks are refused and not stored.
  if (!error_.empty() || stopped_) return false;
  text_.append(utf8);
  if (text_.size() < rescan_at_) return true;
  rescan_at_ = 0;
  return scan(false);
}

bool OnixSplitter::finish() {
  if (!error_.empty() || stopped_) return false;
  if (!scan(true)) return false;
  // scan has caught a tag cut in half; this catches an element whose tags are whole but whose end
  // tag never came.
  if (gathering_) return fail(gather_line_, "the element that begins here is not closed");
  if (!open_.empty()) return fail(line(), "<" + open_.back() + "> is not closed at the end of the feed");
  return true;
}
