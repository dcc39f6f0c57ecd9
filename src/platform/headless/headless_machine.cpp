#include "platform/headless/headless_machine.h"

#include <cmath>
#include <cstdio>

#include "platform/key_codes.h"

namespace platform {

void HeadlessDisplay::wait_retrace() {
  if (on_retrace) on_retrace();
}

// Only a wait for a key asks the script for more: what is "waiting" is what was typed
// ahead, so a flush of type-ahead cannot swallow the keys still to come.
bool HeadlessKeyboard::key_waiting() { return !queue.empty(); }

uint8_t HeadlessKeyboard::read_byte() {
  if (queue.empty() && refill) refill();
  if (queue.empty()) {
    if (on_exhausted) on_exhausted();
    exit_process(kExitScriptEnded);
  }
  uint8_t b = queue.front();
  queue.pop_front();
  return b;
}

void HeadlessKeyboard::push_key(int key_code) {
  if (key_code == KEY_INS) flags ^= kInsertLockBit;
  const KeyBytes k = key_bytes(key_code);
  queue.insert(queue.end(), k.bytes, k.bytes + k.count);
}

void HeadlessKeyboard::push_text(std::string_view cp437_text) {
  for (char c : cp437_text) queue.push_back(static_cast<uint8_t>(c));
}

uint32_t VirtualClock::ticks() {
  now += read_cost;
  return static_cast<uint32_t>(std::floor(now * kTicksPerSecond));
}

void VirtualClock::idle() {
  // Move to the start of the next tick.
  double next = (std::floor(now * kTicksPerSecond) + 1.0) / kTicksPerSecond;
  now = next + 1e-9;
}

uint8_t CapturePrinter::send(uint8_t byte) {
  if (fail_after >= 0 && static_cast<long>(bytes.size()) >= fail_after) return fail_status;
  bytes.push_back(byte);
  return kPrinterReady;
}

void CaptureConsole::write(std::string_view t) {
  text.append(t);
  if (echo) {
    std::fwrite(t.data(), 1, t.size(), stdout);
    std::fflush(stdout);
  }
}

HeadlessMachine::HeadlessMachine() {
  display_.on_retrace = [this] { clock_.sleep(1.0 / 60.0); };
}

void HeadlessMachine::shutdown(int exit_code) {
  if (on_shutdown) {
    auto f = std::move(on_shutdown);
    f(exit_code);
  }
}

HeadlessMachine& install_headless() {
  auto m = std::make_unique<HeadlessMachine>();
  HeadlessMachine& ref = *m;
  install(std::move(m));
  return ref;
}

}  // namespace platform
