#include "platform/key_codes.h"

#include "platform/machine.h"

namespace platform {

namespace {
std::function<void()> idle_task;
bool idle_task_running = false;
}  // namespace

void set_key_wait_idle_task(std::function<void()> task) { idle_task = std::move(task); }

const std::function<void()>& key_wait_idle_task() { return idle_task; }

KeyCode read_key_code(Keyboard& keyboard) {
  // A key already typed is never kept waiting for the task.
  if (idle_task && !idle_task_running && !keyboard.key_waiting()) {
    idle_task_running = true;
    keyboard.hand_over_frame();
    if (!keyboard.key_waiting()) idle_task();  // a key may have come while it was shown
    idle_task_running = false;
  }
  const uint8_t first = keyboard.read_byte();
  if (is_extended_lead(first)) return static_cast<KeyCode>(KEY_EXTENDED + keyboard.read_byte());
  return first;
}

}  // namespace platform
