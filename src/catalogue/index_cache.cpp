#include "catalogue/index_cache.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "catalogue/catalogue_files.h"

namespace {

// A bucket's bytes, copied out of the lookup block.
using Bytes = std::vector<unsigned char>;

Bytes read_bucket(IndexKind kind, IndexBucket bucket) {
  const unsigned char* block = db_read_index_block(kind, bucket);
  Bytes bytes(block, block + bucket.size);
  db_free_index_block(kind);
  return bytes;
}

struct KeptKeywordBucket {
  Bytes bytes;
  KeywordBucketView view;
};

struct KeptIsbnBucket {
  Bytes bytes;
  std::vector<uint16_t> by_isbn;  // entry numbers by ISBN; equal ISBNs in bucket order
};

struct IndexCache {
  std::unique_ptr<KeptKeywordBucket> keyword[3][KEYWORD_BUCKET_COUNT];
  std::unique_ptr<KeptIsbnBucket> isbn[ISBN_BUCKET_COUNT];
  std::map<int, Bytes> subject;
  uint32_t files_generation = 0;  // of the files and the directory the buckets came from
  uint32_t directory_generation = 0;
};

IndexCache kept_buckets;

// The buckets kept, emptied first when the files or the directory changed since.
IndexCache& cache() {
  if (kept_buckets.files_generation != db_files_generation() ||
      kept_buckets.directory_generation != db_directory_generation()) {
    kept_buckets = IndexCache{};
    kept_buckets.files_generation = db_files_generation();
    kept_buckets.directory_generation = db_directory_generation();
  }
  return kept_buckets;
}

// Byte order of keys (unsigned, a shorter key before the longer one it begins).
int compare_keys(const char* a, size_t na, const char* b, size_t nb) {
  int r = std::memcmp(a, b, std::min(na, nb));
  if (r != 0) return r;
  return na < nb ? -1 : na > nb ? 1 : 0;
}

void index_entries(KeptKeywordBucket& kept, uint16_t size) {
  KeywordBucketView& view = kept.view;
  uint16_t position = 0;
  KeywordEntry e;
  while (db_next_keyword_entry(kept.bytes.data(), size, &position, &e) == BucketScan::Entry) view.entries.push_back(e);
  view.by_key.resize(view.entries.size());
  for (size_t i = 0; i < view.by_key.size(); ++i) view.by_key[i] = static_cast<uint16_t>(i);
  const auto& entries = view.entries;
  auto by_key = [&](uint16_t a, uint16_t b) {
    return compare_keys(entries[a].key, entries[a].key_length, entries[b].key, entries[b].key_length) < 0;
  };
  // A bucket the builder made is in key order already.
  if (!std::is_sorted(view.by_key.begin(), view.by_key.end(), by_key))
    std::stable_sort(view.by_key.begin(), view.by_key.end(), by_key);
}

// by_key positions whose keys compare equal to the probe under `order` (< 0 before, 0
// within, > 0 after).
template <typename Order>
KeyRange key_range(const KeywordBucketView& view, Order order) {
  auto first = std::partition_point(view.by_key.begin(), view.by_key.end(),
                                    [&](uint16_t e) { return order(view.entries[e]) < 0; });
  auto last = std::partition_point(first, view.by_key.end(), [&](uint16_t e) { return order(view.entries[e]) == 0; });
  return {static_cast<size_t>(first - view.by_key.begin()), static_cast<size_t>(last - view.by_key.begin())};
}

}  // namespace

const KeywordBucketView* db_keyword_bucket_view(IndexKind kind, int b) {
  const IndexBucket* buckets = kind == INDEX_SURNAME ? IndexDir.surname
                               : kind == INDEX_TITLE ? IndexDir.title
                                                     : IndexDir.series;
  IndexBucket bucket = buckets[b];
  if (bucket.size == 0) return nullptr;
  auto& kept = cache().keyword[kind][b];
  if (!kept) {
    auto fresh = std::make_unique<KeptKeywordBucket>();
    fresh->bytes = read_bucket(kind, bucket);
    index_entries(*fresh, bucket.size);
    kept = std::move(fresh);
  }
  return &kept->view;
}

KeyRange db_keys_equal(const KeywordBucketView& view, const char* key, size_t length) {
  return key_range(view, [&](const KeywordEntry& e) { return compare_keys(e.key, e.key_length, key, length); });
}

KeyRange db_keys_with_prefix(const KeywordBucketView& view, const char* stem, size_t length) {
  return key_range(view, [&](const KeywordEntry& e) {
    int r = std::memcmp(e.key, stem, std::min<size_t>(e.key_length, length));
    if (r != 0) return r;
    return e.key_length < length ? -1 : 0;
  });
}

int32_t db_isbn_book(const char* isbn) {
  int b = db_isbn_bucket(isbn);
  if (b < 0 || IndexDir.isbn[b].size == 0) return -1;
  auto& kept = cache().isbn[b];
  if (!kept) {
    auto fresh = std::make_unique<KeptIsbnBucket>();
    fresh->bytes = read_bucket(INDEX_ISBN, IndexDir.isbn[b]);
    size_t n = fresh->bytes.size() / sizeof(IsbnIndexEntry);
    const unsigned char* at = fresh->bytes.data();
    fresh->by_isbn.resize(n);
    for (size_t i = 0; i < n; ++i) fresh->by_isbn[i] = static_cast<uint16_t>(i);
    auto by_isbn = [at](uint16_t x, uint16_t y) {
      return std::memcmp(at + x * sizeof(IsbnIndexEntry), at + y * sizeof(IsbnIndexEntry), 10) < 0;
    };
    // A builder writing its books in ISBN order leaves the bucket in order already.
    if (!std::is_sorted(fresh->by_isbn.begin(), fresh->by_isbn.end(), by_isbn))
      std::stable_sort(fresh->by_isbn.begin(), fresh->by_isbn.end(), by_isbn);
    kept = std::move(fresh);
  }
  const unsigned char* at = kept->bytes.data();
  auto e = std::partition_point(kept->by_isbn.begin(), kept->by_isbn.end(),
                                [&](uint16_t x) { return std::memcmp(at + x * sizeof(IsbnIndexEntry), isbn, 10) < 0; });
  if (e == kept->by_isbn.end() || std::memcmp(at + *e * sizeof(IsbnIndexEntry), isbn, 10) != 0) return -1;
  return db_get_u16(at + *e * sizeof(IsbnIndexEntry) + 10);
}

uint16_t db_subject_books(int i, const unsigned char** books) {
  IndexBucket bucket{IndexDir.subject_offsets[i], IndexDir.subject_sizes[i]};
  if (bucket.size == 0) return 0;
  std::map<int, Bytes>& subject = cache().subject;
  auto kept = subject.find(i);
  if (kept == subject.end()) kept = subject.emplace(i, read_bucket(INDEX_SUBJECT, bucket)).first;
  *books = kept->second.data() + 2;
  return db_subject_block_count(kept->second.data(), bucket.size);
}
