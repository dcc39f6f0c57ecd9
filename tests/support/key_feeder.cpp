/*
 * Feeds queued keys to the headless keyboard through its refill callback, one for each call, and
 * by default turns a key wanted from an empty queue into a KeysRanOut exception, which
 * run_with_keys catches.
 */
#include "support/key_feeder.h"

namespace testsupport {

KeyFeeder::KeyFeeder(platform::HeadlessKeyboard& keyboard, bool out_throws) : keyboard_(keyboard) {
  keyboard_.refill = [this] {
    if (before_key) before_key(given_);
    if (pending_.empty()) return;
    keyboard_.push_key(pending_.front());
    pending_.pop_front();
    ++given_;
  };
  if (out_throws) keyboard_.on_exhausted = [] { throw KeysRanOut{}; };
}

// Both callbacks are cleared because refill captures this; the keyboard must outlive the feeder.
KeyFeeder::~KeyFeeder() {
  keyboard_.refill = nullptr;
  keyboard_.on_exhausted = nullptr;
}

void KeyFeeder::add(const std::vector<int>& keys) { pending_.insert(pending_.end(), keys.begin(), keys.end()); }

void KeyFeeder::add_text(std::string_view cp437_text) {
  for (unsigned char c : cp437_text) pending_.push_back(c);
}

bool run_with_keys(KeyFeeder& feeder, const std::vector<int>& keys, const std::function<void()>& fn) {
  feeder.clear();
  feeder.add(keys);
  try {
    fn();
  } catch (const KeysRanOut&) {
    return false;
  }
  return feeder.empty();
}

}  // namespace testsupport
