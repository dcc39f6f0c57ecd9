// Keys handed to the headless keyboard one at a time, each only when the program waits
// for a key and none is queued (so a flush before the read cannot swallow them).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/headless/headless_machine.h"

namespace testsupport {

// Thrown when the program wants a key after the last one given.
struct KeysRanOut {};

class KeyFeeder {
 public:
  // Takes over the keyboard's refill; when out_throws, a key wanted after the last one
  // throws KeysRanOut instead of ending the process as a key script does.
  explicit KeyFeeder(platform::HeadlessKeyboard& keyboard, bool out_throws = true);
  ~KeyFeeder();
  KeyFeeder(const KeyFeeder&) = delete;
  KeyFeeder& operator=(const KeyFeeder&) = delete;

  void add(const std::vector<int>& keys);
  // Each character of the code page 437 text as a key.
  void add_text(std::string_view cp437_text);
  void clear() { pending_.clear(); }
  // A new script: these keys only, counted from 0 again.
  void restart(const std::vector<int>& keys) {
    pending_.assign(keys.begin(), keys.end());
    given_ = 0;
  }
  bool empty() const { return pending_.empty(); }
  size_t left() const { return pending_.size(); }
  size_t given() const { return given_; }

  // Runs each time the program waits for a key, with the number of keys given so far:
  // the screen as the program waits for key n (also when none is left to give).
  std::function<void(size_t n)> before_key;

 private:
  platform::HeadlessKeyboard& keyboard_;
  std::deque<int> pending_;
  size_t given_ = 0;
};

// Runs fn (a screen, a dialog) with the feeder's keys; false when it wanted more keys
// than were given or left some unused.
bool run_with_keys(KeyFeeder& feeder, const std::vector<int>& keys, const std::function<void()>& fn);

}  // namespace testsupport
