/*
 * Collects the books of each keyword and lays the indexes out as bytes. KeywordIndex::add fills a
 * hash table; build_index_files then writes the sorted buckets of each index one after another and
 * notes where each begins and how long it is. The directory comes last, because it is made up
 * mostly of those places. A limit exceeded sets report.error and returns false, with the output
 * partly filled.
 */
#include "index_files.h"

#include <algorithm>
#include <cstring>

#include "build_summary.h"
#include "util/hash.h"

namespace {

// Low byte first on any machine: 0x1234 becomes 34 12.
void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Appends one bucket to file and returns its place, or false when it is too big.
bool append_bucket(std::string& file, const std::string& bytes, const std::string& name, IndexPlace& place,
                   BuildReport& report) {
  if (bytes.size() > INDEX_BUCKET_BYTES_MAX) {
    report.error = name + " would be " + with_commas(bytes.size()) + " bytes, more than the 65,535 a bucket can hold";
    return false;
  }
  if (file.size() + bytes.size() > 0xFFFFFFFFull) {
    report.error = name + " would start past the 4 GB an index offset can reach";
    return false;
  }
  // Taken before the bytes are added, so it is where they start. An empty bucket gets the current
  // end and size 0.
  place.offset = static_cast<std::uint32_t>(file.size());
  place.size = static_cast<std::uint16_t>(bytes.size());
  file += bytes;
  return true;
}

bool build_keyword_file(const KeywordIndex& index, std::string& file, std::array<IndexPlace, 36>& places,
                        BuildReport& report) {
  const auto buckets = index.buckets();
  for (int b = 0; b < 36; ++b) {
    // A key is written as its bytes, a zero, a 16-bit count and its books: 'DUNE' in books 3 and 7
    // takes 4 + 1 + 2 + 4 = 11 bytes.
    std::string bytes;
    for (const KeywordIndex::Entry* entry : buckets[b]) {
      const auto& [key, books] = *entry;
      bytes += key;
      bytes += '\0';
      // A key with more books than a count can say also passes the bucket limit.
      put16(bytes, static_cast<std::uint16_t>(books.size() > 0xFFFF ? 0xFFFF : books.size()));
      for (std::uint16_t n : books) put16(bytes, n);
    }
    std::string name = index.file_name() + " bucket " + KEYWORD_BUCKET_CHARS[b];
    if (!append_bucket(file, bytes, name, places[b], report)) return false;
  }
  return true;
}

void put_places(std::string& dir, const std::array<IndexPlace, 36>& places) {
  for (const auto& p : places) put32(dir, p.offset), put16(dir, p.size);
}

std::uint64_t key_hash(const std::string& key) { return util_fnv1a(key.data(), key.size()); }

}  // namespace

// Finds the entry of key or makes an empty one. slots_ holds positions in entries_ plus 1, so that
// 0 can mean a free slot; hashes_ runs parallel to entries_.
KeywordIndex::Entry& KeywordIndex::entry(const std::string& key) {
  const std::uint64_t h = key_hash(key);
  // The mask works as a remainder because the size is a power of two, 64 and then doubled. With no
  // slots yet, nothing is indexed with it.
  std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>(h) & mask;
  for (; !slots_.empty() && slots_[i] != 0; i = (i + 1) & mask) {
    std::uint32_t at = slots_[i] - 1;
    if (hashes_[at] == h && entries_[at].key == key) return entries_[at];
  }
  // Keeps at least half the slots free, so that every probe ends: with 64 slots the 33rd key gives
  // 66 > 64 and makes 128.
  if (2 * (entries_.size() + 1) > slots_.size()) {
    slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), 0);
    mask = slots_.size() - 1;
    for (std::uint32_t at = 0; at < hashes_.size(); ++at) {
      std::size_t j = static_cast<std::size_t>(hashes_[at]) & mask;
      while (slots_[j] != 0) j = (j + 1) & mask;
      slots_[j] = at + 1;
    }
    // The free slot found above belonged to the old table, so it is searched for again.
    for (i = static_cast<std::size_t>(h) & mask; slots_[i] != 0;) i = (i + 1) & mask;
  }
  slots_[i] = static_cast<std::uint32_t>(entries_.size() + 1);
  hashes_.push_back(h);
  entries_.push_back({key, {}});
  return entries_.back();
}

bool KeywordIndex::add(const std::string& key, std::uint16_t book) {
  int b = key.empty() ? -1 : db_keyword_bucket(key[0]);
  if (b < 0) return false;
  BookList& list = entry(key).books;
  // A key repeated within one book is listed once, provided that book's keys arrive together.
  if (list.empty() || list.back() != book) list.push_back(book);  // books arrive in order
  return true;
}

std::array<std::vector<const KeywordIndex::Entry*>, 36> KeywordIndex::buckets() const {
  std::array<std::vector<const Entry*>, 36> sorted;
  // The pointers lead into entries_, so use them before the index changes. add refuses empty keys
  // and those without a bucket.
  for (const Entry& e : entries_) sorted[static_cast<std::size_t>(db_keyword_bucket(e.key[0]))].push_back(&e);
  for (auto& bucket : sorted)
    std::sort(bucket.begin(), bucket.end(), [](const Entry* a, const Entry* b) { return a->key < b->key; });
  return sorted;
}

bool build_index_files(const KeywordIndex& surnames, const KeywordIndex& titles, const KeywordIndex& series,
                       const std::vector<SubjectBlock>& subjects,
                       const std::array<std::vector<std::pair<std::string, std::uint16_t>>, 10>& isbns,
                       const std::string& data_version, IndexFiles& out, BuildReport& report) {
  std::array<IndexPlace, 36> sp, tp, rp;
  if (!build_keyword_file(surnames, out.surname, sp, report) || !build_keyword_file(titles, out.title, tp, report) ||
      !build_keyword_file(series, out.series, rp, report))
    return false;

  if (subjects.size() > 0xFFFF) {
    report.error =
        "the subjects list has " + with_commas(subjects.size()) + " codes, more than the 65,535 AZ09.IND can hold";
    return false;
  }
  std::vector<IndexPlace> subject_places(subjects.size());
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    std::string bytes;
    const BookList& books = subjects[i].books;
    if (!books.empty()) {  // a subject without books is an empty block
      put16(bytes, static_cast<std::uint16_t>(books.size() > 0xFFFF ? 0xFFFF : books.size()));
      for (std::uint16_t n : books) put16(bytes, n);
    }
    // Called for an empty block too, which still needs its place in the directory.
    if (!append_bucket(out.subject, bytes, "SUBJECT.IND block of subject '" + subjects[i].code + "'", subject_places[i],
                       report))
      return false;
  }

  std::array<IndexPlace, 10> ip;
  for (int b = 0; b < 10; ++b) {
    std::string bytes;
    for (const auto& [isbn, book] : isbns[b]) {
      bytes += isbn;
      put16(bytes, book);
    }
    if (!append_bucket(out.isbn, bytes, std::string("ISBN.IND bucket ") + static_cast<char>('0' + b), ip[b], report))
      return false;
  }

  std::string& dir = out.directory;
  std::string version = data_version;
  // Pads with spaces or cuts, so the field is 4 bytes wide whatever comes in.
  version.resize(4, ' ');
  dir += version;
  put_places(dir, sp);
  put_places(dir, tp);
  put_places(dir, rp);
  // The number of subjects varies, so their count precedes them. With n subjects the directory
  // takes 4 + 3 * 216 + 2 + 10 * n + 60 bytes, 1,714 for 100.
  put16(dir, static_cast<std::uint16_t>(subjects.size()));
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    std::string code = subjects[i].code;
    code.resize(4, ' ');
    dir += code;
    put32(dir, subject_places[i].offset);
    put16(dir, subject_places[i].size);
  }
  for (const auto& p : ip) put32(dir, p.offset), put16(dir, p.size);
  return true;
}
