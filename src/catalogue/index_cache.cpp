#include "catalogue/index_cache.h"

#include <algorithm>
#include <cstring>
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
  // Entry number + 1 of the first entry of each ISBN, placed by the ISBN's hash; 0 free.
  std::vector<uint16_t> slots;
};

struct IndexCache {
  std::unique_ptr<KeptKeywordBucket> keyword[3][KEYWORD_BUCKET_COUNT];
  std::unique_ptr<KeptIsbnBucket> isbn[ISBN_BUCKET_COUNT];
  std::vector<Bytes> subject;  // by subject directory entry; empty until read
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

// FNV-1a, a byte at a time, so that the hash of a key with a letter added follows from
// the key's.
constexpr uint32_t kHashStart = 2166136261u;
uint32_t hash_step(uint32_t h, unsigned char c) { return (h ^ c) * 16777619u; }
uint32_t hash_bytes(const char* key, size_t length) {
  uint32_t h = kHashStart;
  for (size_t i = 0; i < length; ++i) h = hash_step(h, static_cast<unsigned char>(key[i]));
  return h;
}

// A table of at least twice as many slots as it holds, a power of two, so that a probe
// meets a free slot soon.
std::vector<uint16_t> empty_slots(size_t held) {
  size_t n = 2;
  while (n < 2 * held) n *= 2;
  return std::vector<uint16_t>(n, 0);
}

// Visits the slots of a hash from its first, linearly, until visit returns true.
template <typename Visit>
void probe(const std::vector<uint16_t>& slots, uint32_t hash, Visit visit) {
  const size_t mask = slots.size() - 1;
  for (size_t i = (hash ^ (hash >> 16)) & mask;; i = (i + 1) & mask)
    if (visit(i)) return;
}

void index_runs(KeywordBucketView& view) {
  const auto& entries = view.entries;
  for (size_t i = 0; i < view.by_key.size();) {
    const KeywordEntry& e = entries[view.by_key[i]];
    size_t j = i + 1;
    while (j < view.by_key.size() &&
           compare_keys(entries[view.by_key[j]].key, entries[view.by_key[j]].key_length, e.key, e.key_length) == 0)
      ++j;
    view.runs.push_back({static_cast<uint16_t>(i), static_cast<uint16_t>(j)});
    i = j;
  }
  view.slots = empty_slots(view.runs.size());
  for (size_t r = 0; r < view.runs.size(); ++r) {
    const KeywordEntry& e = entries[view.by_key[view.runs[r].first]];
    probe(view.slots, hash_bytes(e.key, e.key_length), [&](size_t i) {
      if (view.slots[i] != 0) return false;
      view.slots[i] = static_cast<uint16_t>(r + 1);
      return true;
    });
  }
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
  index_runs(view);
}

constexpr size_t ISBN_LENGTH = sizeof IsbnIndexEntry{}.isbn;

bool same_isbn(const unsigned char* a, const unsigned char* b) { return std::memcmp(a, b, ISBN_LENGTH) == 0; }

// The ten characters as two words, mixed by multiplying.
uint32_t isbn_hash(const unsigned char* isbn) {
  uint64_t head;
  uint16_t tail;
  std::memcpy(&head, isbn, sizeof head);
  std::memcpy(&tail, isbn + sizeof head, sizeof tail);
  uint64_t h = (head ^ (uint64_t{tail} << 24)) * 0x9E3779B97F4A7C15u;
  return static_cast<uint32_t>(h >> 32);
}

// The run of the key key[0, length) followed by `last` (none when 0: no key holds a zero
// byte), whose hash is given.
KeyRange find_run(const KeywordBucketView& view, uint32_t hash, const char* key, size_t length, char last) {
  const size_t whole = length + (last != 0);
  KeyRange found{0, 0};
  probe(view.slots, hash, [&](size_t i) {
    uint16_t r = view.slots[i];
    if (r == 0) return true;
    const KeyRange run{view.runs[r - 1].first, view.runs[r - 1].last};
    const KeywordEntry& e = view.entries[view.by_key[run.first]];
    if (e.key_length != whole || std::memcmp(e.key, key, length) != 0 || (last != 0 && e.key[length] != last))
      return false;
    found = run;
    return true;
  });
  return found;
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

KeyRange db_keys_equal(const KeywordBucketView& view, const char* key, size_t length, KeyRange* plural) {
  uint32_t hash = hash_bytes(key, length);
  if (plural) *plural = find_run(view, hash_step(hash, 'S'), key, length, 'S');
  return find_run(view, hash, key, length, 0);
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
    fresh->slots = empty_slots(n);
    // In bucket order, so that of equal ISBNs the first holds the slot.
    for (size_t e = 0; e < n; ++e) {
      const unsigned char* entry = at + e * sizeof(IsbnIndexEntry);
      probe(fresh->slots, isbn_hash(entry), [&](size_t i) {
        uint16_t held = fresh->slots[i];
        if (held == 0) fresh->slots[i] = static_cast<uint16_t>(e + 1);
        return held == 0 || same_isbn(at + (held - 1) * sizeof(IsbnIndexEntry), entry);
      });
    }
    kept = std::move(fresh);
  }
  const unsigned char* at = kept->bytes.data();
  const auto* wanted = reinterpret_cast<const unsigned char*>(isbn);
  int32_t book = -1;
  probe(kept->slots, isbn_hash(wanted), [&](size_t i) {
    uint16_t held = kept->slots[i];
    if (held == 0) return true;
    const unsigned char* entry = at + (held - 1) * sizeof(IsbnIndexEntry);
    if (!same_isbn(entry, wanted)) return false;
    book = db_get_u16(entry + ISBN_LENGTH);
    return true;
  });
  return book;
}

uint16_t db_subject_books(int i, const unsigned char** books) {
  IndexBucket bucket{IndexDir.subject_offsets[i], IndexDir.subject_sizes[i]};
  if (bucket.size == 0) return 0;
  auto& subject = cache().subject;
  if (subject.size() <= static_cast<size_t>(i)) subject.resize(IndexDir.subject_count);
  Bytes& kept = subject[static_cast<size_t>(i)];
  if (kept.empty()) kept = read_bucket(INDEX_SUBJECT, bucket);
  *books = kept.data() + 2;
  return db_subject_block_count(kept.data(), bucket.size);
}
