#include "settings/subject_order.h"

#include <algorithm>
#include <cstring>
#include <numeric>

// How the exchange sort moves entries of one name. Pass i leaves the least name left at
// place i. Take the entries of one name v, the group, and the entries of lesser names, the
// lesser set A. Whether a place holds an entry of A evolves by itself: at pass i, if place
// i holds one, that place is settled, otherwise the highest place of A passes to an entry
// that is not in A. The group moves only in passes before |A|, as follows (alpha is the
// highest place of A):
// - the group's entries below alpha keep their places and order, the "low" ones; the rest
//   form a sequence H in order of place;
// - a pass at a place of the group takes its entry (the first low one) to alpha, which
//   makes it the first of H;
// - a pass at a place holding neither A nor the group takes the last of H to alpha, the
//   first of H (a rotation), when H is not empty;
// - a pass at a place of A moves none of the group;
// - when alpha falls below a low entry, that entry joins the front of H.
// From pass |A| on, the group is settled one a pass: the first of H when the pass is at a
// place the group or A held at the start, otherwise the last. Passes between the events
// are counted, not run, so each group costs the log of n per entry.

namespace {

// Counts of the places held by the lesser names.
class PlaceCounts {
 public:
  explicit PlaceCounts(uint32_t n) : tree_(n + 1, 0), n_(n) {}
  void add(uint32_t place) {
    for (uint32_t i = place + 1; i <= n_; i += i & (0 - i)) ++tree_[i];
  }
  // Places below `place` that are held.
  uint32_t below(uint32_t place) const {
    uint32_t s = 0;
    for (uint32_t i = place; i > 0; i -= i & (0 - i)) s += tree_[i];
    return s;
  }
  bool held(uint32_t place) const { return below(place + 1) - below(place) == 1; }
  // The c-th place (from 1) that is not held, or n when there are fewer.
  uint32_t free_place(uint32_t c) const {
    uint32_t at = 0, step = 1;
    while (step * 2 <= n_) step *= 2;
    for (; step > 0; step /= 2)
      if (at + step <= n_ && step - tree_[at + step] < c) {
        at += step;
        c -= step - tree_[at];
      }
    return at < n_ ? at : n_;
  }

 private:
  std::vector<uint32_t> tree_;
  uint32_t n_;
};

// A sequence of entries that takes one at its front and turns its last k to the front,
// each in log time (a treap ordered by position in the sequence).
class Ring {
 public:
  explicit Ring(size_t capacity) { nodes_.reserve(capacity + 1), nodes_.push_back({}); }
  size_t size() const { return nodes_[root_].size; }
  void push_front(uint16_t entry) {
    nodes_.push_back({entry, next_priority(), 0, 0, 1});
    root_ = merge(static_cast<uint32_t>(nodes_.size() - 1), root_);
  }
  void turn(size_t k) {
    if (size() == 0 || (k %= size()) == 0) return;
    uint32_t front, back;
    split(root_, static_cast<uint32_t>(size() - k), front, back);
    root_ = merge(back, front);
  }
  std::vector<uint16_t> entries() const {
    std::vector<uint16_t> out;
    collect(root_, out);
    return out;
  }

 private:
  struct Node {
    uint16_t entry;
    uint32_t priority, left, right, size;
  };
  void update(uint32_t t) { nodes_[t].size = 1 + nodes_[nodes_[t].left].size + nodes_[nodes_[t].right].size; }
  uint32_t merge(uint32_t a, uint32_t b) {
    if (!a || !b) return a ? a : b;
    if (nodes_[a].priority > nodes_[b].priority) {
      nodes_[a].right = merge(nodes_[a].right, b);
      update(a);
      return a;
    }
    nodes_[b].left = merge(a, nodes_[b].left);
    update(b);
    return b;
  }
  // The first k of t into a, the rest into b.
  void split(uint32_t t, uint32_t k, uint32_t& a, uint32_t& b) {
    if (!t) {
      a = b = 0;
      return;
    }
    if (nodes_[nodes_[t].left].size >= k) {
      split(nodes_[t].left, k, a, nodes_[t].left);
      b = t;
    } else {
      split(nodes_[t].right, k - nodes_[nodes_[t].left].size - 1, nodes_[t].right, b);
      a = t;
    }
    update(t);
  }
  void collect(uint32_t t, std::vector<uint16_t>& out) const {
    if (!t) return;
    collect(nodes_[t].left, out);
    out.push_back(nodes_[t].entry);
    collect(nodes_[t].right, out);
  }
  std::vector<Node> nodes_;
  uint32_t root_ = 0;
  // The treap's priorities need only be spread, not good random numbers: a ring is made
  // for every group of equal names, and a seeded Mersenne Twister cost more to make
  // than the ring's work.
  uint32_t next_priority() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  uint32_t state_ = 1994;
};

// Places the group (its places ascending) at order[lesser, lesser + size).
void place_group(const std::vector<uint16_t>& group, const PlaceCounts& lesser_places, uint32_t lesser,
                 std::vector<uint16_t>& order) {
  auto group_below = [&](uint32_t p) {
    return static_cast<uint32_t>(std::lower_bound(group.begin(), group.end(), p) - group.begin());
  };
  auto in_group = [&](uint32_t p) { return std::binary_search(group.begin(), group.end(), p); };
  // Passes in [from, to) at places holding neither the group nor a lesser name.
  auto others = [&](uint32_t from, uint32_t to) {
    return (to - from) - (lesser_places.below(to) - lesser_places.below(from)) - (group_below(to) - group_below(from));
  };

  Ring h(group.size());
  struct Joining {
    uint32_t pass;
    uint16_t entry;
  };
  std::vector<Joining> joins;  // low entries joining H at the end of a pass
  std::vector<uint32_t> events;
  for (size_t j = group.size(); j-- > 0;) {
    uint32_t q = group[j];
    uint32_t above = lesser - lesser_places.below(q);  // lesser places above q
    if (above == 0) {
      h.push_front(group[j]);  // above alpha from the start
      continue;
    }
    uint32_t pass = lesser_places.free_place(above);  // alpha falls below q after it
    if (pass < q) {
      joins.push_back({pass, group[j]});
      events.push_back(pass);
    } else {
      events.push_back(q);  // still low when the pass reaches it
    }
  }
  std::sort(events.begin(), events.end());
  events.erase(std::unique(events.begin(), events.end()), events.end());
  std::sort(joins.begin(), joins.end(),
            [](const Joining& a, const Joining& b) { return a.pass != b.pass ? a.pass < b.pass : a.entry > b.entry; });

  uint32_t pass = 0;
  size_t next_join = 0;
  for (uint32_t e : events) {
    h.turn(others(pass, e));
    if (in_group(e))
      h.push_front(static_cast<uint16_t>(e));
    else
      h.turn(1);
    for (; next_join < joins.size() && joins[next_join].pass == e; ++next_join) h.push_front(joins[next_join].entry);
    pass = e + 1;
  }
  h.turn(others(pass, lesser));

  std::vector<uint16_t> ring = h.entries();
  size_t first = 0, last = ring.size();
  for (uint32_t i = lesser; i < lesser + ring.size(); ++i)
    order[i] = (lesser_places.held(i) || in_group(i)) ? ring[first++] : ring[--last];
}

}  // namespace

std::vector<uint16_t> settings_exchange_sort_order(const char* const* names, uint16_t n) {
  std::vector<uint16_t> by_name(n);
  std::iota(by_name.begin(), by_name.end(), uint16_t{0});
  std::stable_sort(by_name.begin(), by_name.end(),
                   [&](uint16_t a, uint16_t b) { return std::strcmp(names[a], names[b]) < 0; });
  std::vector<uint16_t> order(n);
  PlaceCounts lesser_places(n);
  for (uint32_t first = 0; first < n;) {
    uint32_t last = first + 1;
    while (last < n && std::strcmp(names[by_name[first]], names[by_name[last]]) == 0) ++last;
    std::vector<uint16_t> group(by_name.begin() + first, by_name.begin() + last);  // places ascending
    if (group.size() == 1)
      order[first] = group[0];
    else
      place_group(group, lesser_places, first, order);
    for (uint16_t p : group) lesser_places.add(p);
    first = last;
  }
  return order;
}
