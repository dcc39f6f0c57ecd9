#include "catalogue/index_cache.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/fatal_error.h"
#include "catalogue/catalogue_files.h"
#include "util/strings.h"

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

// An ISBN bucket as a hash table of its ISBNs, each with the book of its first entry, so
// that a lookup reads one slot and not the entry too. A slot is one word: a used bit, the
// ISBN packed (its first eight digits as four bits each, its last character as a byte;
// the ninth is the bucket's) and the book; 0 when free. Four slots make a group, compared
// together: an ISBN's hash names its group, and a full group sends the probe on to the
// next. With at least six slots for each ISBN hardly any group overflows, so a lookup
// almost always reads one group and takes no branch on where in it the ISBN sat. The
// table sits in the cache itself, so that a lookup goes from there to its group at once.
struct alignas(32) IsbnSlotGroup {  // within one cache line
  static constexpr size_t kSlots = 4;
  uint64_t slots[kSlots];
};
struct FreeMemory {
  void operator()(void* p) const { std::free(p); }
};
struct IsbnTable {
  // From calloc, which clears only memory that does not come zeroed already: a fresh
  // table's pages are met as its ISBNs are put in, not in a clearing pass first.
  std::unique_ptr<void, FreeMemory> memory;
  IsbnSlotGroup* groups = nullptr;  // within memory; null until kept, and for an empty bucket
  size_t mask = 0;                  // the number of groups (a power of two) less one
  int shift = 63;                   // 64 less the bits of a group's number
};

// A subject block's books in the host's order.
struct KeptSubject {
  bool read = false;
  std::vector<BookNo> books;
};

struct IndexCache {
  std::unique_ptr<KeptKeywordBucket> keyword[3][KEYWORD_BUCKET_COUNT];
  IsbnTable isbn[ISBN_BUCKET_COUNT];
  std::vector<KeptSubject> subject;  // by subject directory entry
  uint32_t files_generation = 0;     // of the files and the directory the buckets came from
  uint32_t directory_generation = 0;
};

IndexCache kept_buckets;

[[gnu::noinline]] void forget_kept_buckets() {
  kept_buckets = IndexCache{};
  kept_buckets.files_generation = db_files_generation();
  kept_buckets.directory_generation = db_directory_generation();
}

// Whether the buckets kept came from the files and the directory as they are now.
bool kept_buckets_current() {
  return kept_buckets.files_generation == db_files_generation() &&
         kept_buckets.directory_generation == db_directory_generation();
}

// The buckets kept, emptied first when the files or the directory changed since; the
// emptying apart, so that the test costs a lookup no more than two compares.
IndexCache& cache() {
  if (!kept_buckets_current()) [[unlikely]]
    forget_kept_buckets();
  return kept_buckets;
}

// Byte order of keys (unsigned, a shorter key before the longer one it begins).
int compare_keys(const char* a, size_t na, const char* b, size_t nb) {
  int r = std::memcmp(a, b, std::min(na, nb));
  if (r != 0) return r;
  return na < nb ? -1 : na > nb ? 1 : 0;
}

uint64_t load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
uint32_t load4(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The key's bytes as two words: its first and last eight (four, or three single bytes,
// for a shorter key), overlapping, so that a key of up to sixteen bytes, as nearly all
// are, is read with two loads and no loop. The hash and the comparison both use them.
struct KeyWords {
  uint64_t head, tail;
};
[[gnu::always_inline]] inline KeyWords key_words(const char* key, size_t n) {
  if (n >= 8) return {load8(key), load8(key + n - 8)};
  if (n >= 4) return {load4(key), load4(key + n - 4)};
  if (n == 0) return {0, 0};
  auto byte = [key](size_t i) { return uint64_t{static_cast<unsigned char>(key[i])}; };
  return {byte(0) << 16 | byte(n / 2) << 8 | byte(n - 1), 0};
}

constexpr uint64_t kMix1 = 0x9E3779B97F4A7C15u, kMix2 = 0xC2B2AE3D27D4EB4Fu;

// A hash for the kept buckets' tables only (nothing stores it): the two words mixed by
// multiplying, and every further eight bytes of a longer key.
uint32_t hash_words(KeyWords w, const char* key, size_t length) {
  uint64_t h = (w.head * kMix1) ^ (w.tail * kMix2) ^ length;
  for (size_t i = 8; i + 8 < length; i += 8) h = (h ^ load8(key + i)) * kMix1;
  h = (h ^ (h >> 29)) * kMix2;
  return static_cast<uint32_t>(h >> 32);
}

uint32_t hash_bytes(const char* key, size_t length) { return hash_words(key_words(key, length), key, length); }

// Whether key a equals key b, whose words are w; both of that length.
[[gnu::always_inline]] inline bool same_key(const char* a, const char* b, KeyWords w, size_t length) {
  if (length > 16) return std::memcmp(a, b, length) == 0;
  KeyWords x = key_words(a, length);
  return x.head == w.head && x.tail == w.tail;
}

// The size of a table of a power of two slots (or groups), at least room_per_held halves
// of one for each it holds, so that a probe meets a free one soon.
size_t table_size(size_t held, size_t room_per_held) {
  size_t n = 2;
  while (2 * n < room_per_held * held) n *= 2;
  return n;
}

template <typename Slot>
std::vector<Slot> empty_slots(size_t held, size_t room_per_held) {
  return std::vector<Slot>(table_size(held, room_per_held), Slot{});
}

size_t slot_of(uint32_t hash, size_t mask) { return (hash ^ (hash >> 16)) & mask; }

// Visits the slots of a hash from its first, linearly, until visit returns true.
template <typename Slots, typename Visit>
void probe(Slots& slots, uint32_t hash, Visit visit) {
  const size_t mask = slots.size() - 1;
  for (size_t i = slot_of(hash, mask);; i = (i + 1) & mask)
    if (visit(slots[i])) return;
}

using KeySlot = KeywordBucketView::KeySlot;

// The slot of key[0, length), or null.
template <typename View>
auto find_slot(View& view, const char* key, size_t length) -> decltype(&view.slots[0]) {
  const KeyWords words = key_words(key, length);
  const uint32_t hash = hash_words(words, key, length);
  decltype(&view.slots[0]) found = nullptr;
  probe(view.slots, hash, [&](auto& slot) {
    if (slot.key && slot.hash == hash && slot.key_length == length && same_key(slot.key, key, words, length))
      found = &slot;
    return !slot.key || found;
  });
  return found;
}

// Puts a key's slot in the first free one of its probe.
void insert_slot(std::vector<KeySlot>& slots, const KeySlot& wanted) {
  probe(slots, wanted.hash, [&](KeySlot& slot) {
    if (slot.key) return false;
    slot = wanted;
    return true;
  });
}

void index_runs(KeywordBucketView& view) {
  const auto& entries = view.entries;
  std::vector<KeySlot> runs, plurals;
  for (size_t i = 0; i < view.by_key.size();) {
    const KeywordEntry& e = entries[view.by_key[i]];
    size_t j = i + 1;
    while (j < view.by_key.size() &&
           compare_keys(entries[view.by_key[j]].key, entries[view.by_key[j]].key_length, e.key, e.key_length) == 0)
      ++j;
    auto first = static_cast<uint16_t>(i), last = static_cast<uint16_t>(j);
    runs.push_back({e.key, db_entry_books(view, view.by_key[i]), hash_bytes(e.key, e.key_length), e.key_length, e.count,
                    first, last, 0, 0});
    if (e.key_length > 0 && e.key[e.key_length - 1] == 'S') {
      auto stem = static_cast<uint16_t>(e.key_length - 1);
      plurals.push_back({e.key, nullptr, hash_bytes(e.key, stem), stem, 0, 0, 0, first, last});
    }
    i = j;
  }
  view.slots = empty_slots<KeySlot>(runs.size() + plurals.size(), 4);
  for (const KeySlot& run : runs) insert_slot(view.slots, run);
  for (const KeySlot& plural : plurals) {
    if (KeySlot* stem = find_slot(view, plural.key, plural.key_length)) {
      stem->plural_first = plural.plural_first;
      stem->plural_last = plural.plural_last;
      continue;
    }
    insert_slot(view.slots, plural);
  }
}

void index_entries(KeptKeywordBucket& kept, uint16_t size) {
  KeywordBucketView& view = kept.view;
  uint16_t position = 0;
  KeywordEntry e;
  while (db_next_keyword_entry(kept.bytes.data(), size, &position, &e) == BucketScan::Entry) view.entries.push_back(e);
  size_t books = 0;
  view.books_at.resize(view.entries.size());
  for (size_t i = 0; i < view.entries.size(); ++i) {
    view.books_at[i] = static_cast<uint32_t>(books);
    books += view.entries[i].count;
  }
  view.books.resize(books);
  for (size_t i = 0; i < view.entries.size(); ++i)
    db_copy_books(view.entries[i].books, view.entries[i].count, view.books.data() + view.books_at[i]);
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

constexpr uint64_t kUsedSlot = uint64_t{1} << 63;
constexpr int kBookBits = 16;
static_assert(sizeof(BookNo) * 8 == kBookBits);

// The ISBN's ten characters as 40 bits, its ninth left out; no ISBN whose first eight are
// not all digits can be packed.
uint64_t packed_isbn(const char* isbn) {
  uint64_t x;
  std::memcpy(&x, isbn, sizeof x);
  x &= 0x0F0F0F0F0F0F0F0F;
  x = (x | x >> 4) & 0x00FF00FF00FF00FF;
  x = (x | x >> 8) & 0x0000FFFF0000FFFF;
  x = (x | x >> 16) & 0x00000000FFFFFFFF;
  return x | uint64_t{static_cast<unsigned char>(isbn[ISBN_LENGTH - 1])} << 32;
}

// The group an ISBN's hash names: its first eight characters and its tenth mixed by
// multiplying, as they stand, so that the hash need not wait for the packing; the top
// bits of the product, which every character reaches.
size_t isbn_group(const char* isbn, int shift) {
  uint64_t head;
  std::memcpy(&head, isbn, sizeof head);
  const uint64_t tenth = static_cast<unsigned char>(isbn[ISBN_LENGTH - 1]);
  const uint64_t h = head * kMix1 ^ tenth * kMix2;
  return static_cast<size_t>(h >> shift);
}

// A bit for each slot of the group holding the packed ISBN wanted (used bit set, book
// clear), without a branch, since where in its group an ISBN sits is a matter of chance.
unsigned isbn_matches(const IsbnSlotGroup& group, uint64_t wanted) {
  unsigned match = 0;
#pragma GCC unroll 4
  for (size_t i = 0; i < IsbnSlotGroup::kSlots; ++i)
    match |= static_cast<unsigned>(((group.slots[i] ^ wanted) >> kBookBits) == 0) << i;
  return match;
}
// A group fills from its first slot.
size_t used_slots(const IsbnSlotGroup& group) {
  size_t used = 0;
#pragma GCC unroll 4
  for (uint64_t slot : group.slots) used += slot != 0;
  return used;
}
bool group_full(const IsbnSlotGroup& group) { return group.slots[IsbnSlotGroup::kSlots - 1] != 0; }

// by_key positions whose keys compare equal to the probe under `order` (< 0 before, 0
// within, > 0 after).
template <typename Order>
KeyRange key_range(const KeywordBucketView& view, Order order) {
  auto first = std::partition_point(view.by_key.begin(), view.by_key.end(),
                                    [&](uint16_t e) { return order(view.entries[e]) < 0; });
  auto last = std::partition_point(first, view.by_key.end(), [&](uint16_t e) { return order(view.entries[e]) == 0; });
  return {static_cast<size_t>(first - view.by_key.begin()), static_cast<size_t>(last - view.by_key.begin())};
}

[[gnu::noinline]] void keep_keyword_bucket(IndexKind kind, IndexBucket bucket,
                                           std::unique_ptr<KeptKeywordBucket>& kept) {
  auto fresh = std::make_unique<KeptKeywordBucket>();
  fresh->bytes = read_bucket(kind, bucket);
  index_entries(*fresh, bucket.size);
  kept = std::move(fresh);
}

// The table of ISBN bucket b made, unless the bucket is empty; false then, with nothing read.
[[gnu::noinline]] bool keep_isbn_bucket(int bucket_number, IsbnTable& table) {
  const IndexBucket bucket = IndexDir.isbn[bucket_number];
  if (bucket.size == 0) return false;
  const unsigned char* bytes = db_read_index_block(INDEX_ISBN, bucket);
  size_t n = bucket.size / sizeof(IsbnIndexEntry);
  const size_t groups = table_size(n, 3);  // a group and a half for each ISBN
  const size_t mask = groups - 1;
  const int shift = 64 - std::countr_zero(groups);
  std::unique_ptr<void, FreeMemory> memory(std::calloc(groups + 1, sizeof(IsbnSlotGroup)));
  if (!memory) app_fatal_error(kNoMemory);
  void* at = memory.get();
  size_t room = (groups + 1) * sizeof(IsbnSlotGroup);
  auto* fresh =
      static_cast<IsbnSlotGroup*>(std::align(alignof(IsbnSlotGroup), groups * sizeof(IsbnSlotGroup), at, room));
  const char ninth = static_cast<char>('0' + bucket_number);
  // In bucket order, each in the first free slot from its group on: of equal ISBNs the
  // first then sits first on the way a lookup goes, and a lookup stops at the first it
  // meets, so no entry need be compared with those put in before it.
  for (size_t e = 0; e < n; ++e) {
    const unsigned char* entry = bytes + e * sizeof(IsbnIndexEntry);
    const char* isbn = reinterpret_cast<const char*>(entry);
    // Only an ISBN of eight digits first and this bucket's ninth character is looked up here.
    if (!util_eight_digits(isbn) || isbn[ISBN_BUCKET_CHAR_POSITION] != ninth) continue;
    size_t g = isbn_group(isbn, shift);
    while (group_full(fresh[g])) g = (g + 1) & mask;
    fresh[g].slots[used_slots(fresh[g])] = kUsedSlot | packed_isbn(isbn) << kBookBits | db_get_u16(entry + ISBN_LENGTH);
  }
  db_free_index_block(INDEX_ISBN);
  table.memory = std::move(memory);
  table.groups = fresh;
  table.mask = mask;
  table.shift = shift;
  return true;
}

}  // namespace

const KeywordBucketView* db_keyword_bucket_view(IndexKind kind, int b) {
  const IndexBucket* buckets = kind == INDEX_SURNAME ? IndexDir.surname
                               : kind == INDEX_TITLE ? IndexDir.title
                                                     : IndexDir.series;
  IndexBucket bucket = buckets[b];
  if (bucket.size == 0) return nullptr;
  auto& kept = cache().keyword[kind][b];
  if (!kept) [[unlikely]]
    keep_keyword_bucket(kind, bucket, kept);
  return &kept->view;
}

const KeySlot* db_key_slot(const KeywordBucketView& view, const char* key, size_t length) {
  return find_slot(view, key, length);
}

KeyRange db_keys_equal(const KeywordBucketView& view, const char* key, size_t length) {
  const KeySlot* slot = db_key_slot(view, key, length);
  return slot ? KeyRange{slot->first, slot->last} : KeyRange{0, 0};
}

KeyRange db_keys_with_prefix(const KeywordBucketView& view, const char* stem, size_t length) {
  return key_range(view, [&](const KeywordEntry& e) {
    int r = std::memcmp(e.key, stem, std::min<size_t>(e.key_length, length));
    if (r != 0) return r;
    return e.key_length < length ? -1 : 0;
  });
}

namespace {

int32_t find_isbn(const IsbnTable& table, const char* isbn) {
  const uint64_t wanted = kUsedSlot | packed_isbn(isbn) << kBookBits;
  for (size_t g = isbn_group(isbn, table.shift);; g = (g + 1) & table.mask) {
    const IsbnSlotGroup& group = table.groups[g];
    if (const unsigned match = isbn_matches(group, wanted))
      return static_cast<BookNo>(group.slots[std::countr_zero(match)]);
    if (!group_full(group)) return -1;
  }
}

// A lookup in a bucket not kept yet, or after the files or the directory changed: apart,
// so that the usual lookup saves no registers for the calls this makes.
[[gnu::noinline]] int32_t first_isbn_book(const char* isbn, int b) {
  IsbnTable& table = cache().isbn[b];
  if (!table.groups && !keep_isbn_bucket(b, table)) return -1;
  return find_isbn(table, isbn);
}

}  // namespace

int32_t db_isbn_book(const char* isbn) {
  const int b = db_isbn_bucket(isbn);
  if (b < 0 || !util_eight_digits(isbn)) return -1;
  const IsbnTable& table = kept_buckets.isbn[b];
  if (!table.groups || !kept_buckets_current()) [[unlikely]]
    return first_isbn_book(isbn, b);
  return find_isbn(table, isbn);
}

uint16_t db_subject_books(int i, const BookNo** books) {
  IndexBucket bucket{IndexDir.subject_offsets[i], IndexDir.subject_sizes[i]};
  if (bucket.size == 0) return 0;
  auto& subject = cache().subject;
  if (subject.size() <= static_cast<size_t>(i)) subject.resize(IndexDir.subject_count);
  KeptSubject& kept = subject[static_cast<size_t>(i)];
  if (!kept.read) {
    const unsigned char* block = db_read_index_block(INDEX_SUBJECT, bucket);
    const uint16_t count = db_subject_block_count(block, bucket.size);
    kept.books.resize(count);
    db_copy_books(block + 2, count, kept.books.data());
    db_free_index_block(INDEX_SUBJECT);
    kept.read = true;
  }
  *books = kept.books.data();
  return static_cast<uint16_t>(kept.books.size());
}
